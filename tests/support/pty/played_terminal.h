// A terminal played at the far side of a pseudo-terminal, for the
// inspector's end-to-end tests: it keeps the modes that the inspector asks
// about and changes, obeys the sequences that change them, and answers the
// queries from them, as a real terminal does. Which sequences a terminal
// obeys and which queries it answers, and how, is one PlayedKind for each
// terminal.
//
// It answers as the test reads what the program wrote (PtySession's
// readUntil and waits): a test that waits on something else meanwhile, as
// a shell's report, first reads until the last query that comes before.

#ifndef TESTS_SUPPORT_PTY_PLAYED_TERMINAL_H
#define TESTS_SUPPORT_PTY_PLAYED_TERMINAL_H

#include <string>
#include <string_view>
#include <vector>

// The modes that a played terminal keeps.
struct TerminalModes {
  int modifyOtherKeys = 0;
  bool applicationKeypad = false;      // ESC = and ESC >
  bool applicationCursorKeys = false;  // DECCKM, which nothing here changes
  std::vector<int> kittyFlags;         // kitty's stack of pushed flags
  int pointerMask = 0;  // the Linux console's, which ESC [ ? N m sets
};

// What a terminal does with a keyboard protocol's query and its requests.
enum class Support {
  kNone,     // neither answers nor obeys
  kAnswers,  // answers the query, and obeys no request
  kAnswersAndObeys,
};

// How a terminal answers DECRQM (ESC [ ? mode $ p) for the keypad, mode 66.
enum class KeypadQuery {
  kNone,           // no answer
  kNotRecognized,  // Ps 0, as kitty answers
  kAsSet,          // the mode that ESC = and ESC > set
  kApart,          // a mode 66 of its own, reset: mlterm's
};

// One terminal: what it answers, and which of the inspector's sequences it
// obeys; by default nothing.
struct PlayedKind {
  const char* name = "";
  const char* deviceAttributes = "";  // its answer to DA1, ESC [ c
  const char* version = "";           // to XTVERSION, ESC [ > 0 q; "" for none
  // modifyOtherKeys: ESC [ ? 4 m; ESC [ > 4 ; N m and ESC [ > 4 m.
  Support modifyOtherKeys = Support::kNone;
  // kitty's flags: ESC [ ? u; ESC [ > N u and ESC [ < u.
  Support kitty = Support::kNone;
  bool cursorKeysQuery = false;  // answers DECRQM for mode 1
  KeypadQuery keypadQuery = KeypadQuery::kNone;
  bool keypad = false;  // obeys ESC = and ESC >
  // Takes ESC [ ? N m as its mouse pointer's mask, as the Linux console.
  bool pointerMask = false;
};

// The terminals, each as it answered under Xvfb, the Linux console in
// QEMU.
extern const PlayedKind kXterm;
extern const PlayedKind kKitty;
extern const PlayedKind kUrxvt;
extern const PlayedKind kMlterm;
extern const PlayedKind kLinuxConsole;
// The multiplexers, in xterm: tmux and screen.
extern const PlayedKind kTmux;
extern const PlayedKind kGnuScreen;
// And two that no real terminal was seen to be: one that answers nothing and
// obeys nothing, and one that answers kitty's and modifyOtherKeys' queries
// and obeys neither request.
extern const PlayedKind kSilent;
extern const PlayedKind kRefusing;

class PlayedTerminal {
 public:
  // Starts with `modes`. ESC [ > 4 m sets modifyOtherKeys to the level it
  // starts with, as xterm sets it to its resource's value.
  PlayedTerminal(const PlayedKind& kind, const TerminalModes& modes);

  // Takes what the program wrote, in pieces of any size; returns what the
  // terminal sends back for it, its answers.
  std::string take(std::string_view output);

  const PlayedKind& kind() const { return kind_; }
  const TerminalModes& modes() const { return modes_; }

 private:
  std::string obey(const std::string& sequence);

  PlayedKind kind_;
  TerminalModes modes_;
  int initialModifyOtherKeys_;
  std::string sequence_;  // an escape sequence begun, from its ESC
};

#endif  // TESTS_SUPPORT_PTY_PLAYED_TERMINAL_H
