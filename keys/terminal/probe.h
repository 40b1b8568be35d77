// What the inspector asks a terminal about its keyboard, and what it makes
// of the answers: the queries' bytes, a reader of what comes back, and the
// answers in plain words and in JSON.
//
// Pure: these work on bytes and values only, never on a terminal, so that
// any terminal's answers can be tried here, in any split and any order.

#ifndef KEYS_TERMINAL_PROBE_H
#define KEYS_TERMINAL_PROBE_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keys {

// The primary device attributes' query (DA1, CSI c). Every terminal
// answers it, the Linux console too, and answers queries in the order
// asked, so DA1 goes last in every round of queries, and its answer marks
// the end of the round's answers. It goes first too, alone: its answer
// tells whether the terminal may be sent the others (furtherQueries).
std::string deviceAttributesQuery();

// The terminal's name and version (XTVERSION, CSI > 0 q), which the
// session asks too, to tell whether TERM names this terminal.
std::string nameQuery();

// The queries for where the modes that the keyboard protocols change
// stand: kitty's flags (CSI ? u), modifyOtherKeys' level (XTQMODKEYS,
// CSI ? 4 m), the keypad's mode (DECRQM, CSI ? 66 $ p).
std::string kittyFlagsQuery();
std::string modifyOtherKeysQuery();
std::string keypadQuery();

// The probe's queries, in the order they are written: kitty's keyboard
// flags (CSI ? u), xterm's modifyOtherKeys (XTQMODKEYS, CSI ? 4 m), the
// modes of the cursor keys and of the keypad (DECRQM, CSI ? 1 $ p and
// CSI ? 66 $ p), the terminal's name and version (XTVERSION, CSI > 0 q),
// and last DA1.
std::string probeQueries();

// The keys' modes that a terminal reports through DECRQM.
enum class CursorKeys { kNormal, kApplication };  // DECCKM, mode 1
enum class Keypad { kNumeric, kApplication };     // DECNKM, mode 66

// What the terminal answered; none where it did not.
struct ProbeAnswers {
  std::optional<int> kittyFlags;         // CSI ? flags u
  std::optional<int> modifyOtherKeys;    // CSI > 4 ; level m
  std::optional<CursorKeys> cursorKeys;  // CSI ? 1 ; Ps $ y
  std::optional<Keypad> keypad;          // CSI ? 66 ; Ps $ y
  std::optional<std::string> terminal;   // DCS > | text ST: the text
  // DA1's answer, CSI ? attributes c: the attributes, as sent ("6",
  // "62;").
  std::optional<std::string> deviceAttributes;
  // The last round's DA1 answer came: the terminal answered all it would.
  bool ended = false;
  // Every byte read that belongs to no answer (keys typed meanwhile, an
  // answer cut short), in the order read: read all the same, so that none is
  // left for the shell, and set aside.
  std::vector<unsigned char> other;
};

// Reads the terminal's answers a byte at a time, as they come, through one
// round of queries or more.
//
// An answer is recognised whole, in any order among the others; what is
// not one, or not one yet when finish() is called, goes to
// ProbeAnswers::other. DECRQM's "not recognized" (Ps 0) leaves its mode at
// none; its "permanently set" and "permanently reset" (3 and 4) count as
// set and reset. An answer that comes twice counts the last time.
class ProbeReader {
 public:
  void take(unsigned char byte);
  void take(std::string_view bytes);

  // Marks another round of queries written: ended() is false until its
  // DA1 answer comes.
  void queriesWritten() { roundAnswered_ = false; }

  // Whether DA1's answer has come since the reader began, or since the last
  // round was written: the terminal has answered all it will to it.
  bool ended() const { return roundAnswered_; }

  // The answers so far, with what is begun and not finished left out.
  const ProbeAnswers& answersSoFar() const { return answers_; }

  // The answers, with what was begun and not finished as other bytes, and
  // whether the reader ended().
  ProbeAnswers finish();

 private:
  enum State { kGround, kEscape, kCsi, kDcs, kDcsEscape };
  void setAside();  // the pending bytes, as other bytes
  void recogniseCsi();
  void recogniseDcs();

  State state_ = kGround;
  std::string pending_;  // the sequence read so far, from its ESC
  ProbeAnswers answers_;
  bool roundAnswered_ = false;
};

// The answers of `bytes`, read whole.
ProbeAnswers readProbeAnswers(std::string_view bytes);

// Whether a terminal may be sent queries beyond DA1, from DA1's answer and
// the terminal's name in TERM, and why not. A query goes only to a
// terminal that reads it as one: the Linux console takes some as commands
// (ESC [ ? 4 m sets its mouse pointer's mask, and the mask stays), and it
// answers DA1 as a VT102, ESC [ ? 6 c (seen in kernel 6.1's console, and
// so its driver reads them). st and alacritty answer DA1 so too, and answer
// no other query (seen).
enum class FurtherQueries {
  kAsked,        // DA1 answered, not as a VT102, and TERM not linux
  kNoAnswer,     // DA1 not answered: the terminal may read no query at all
  kVt102,        // DA1 answered as a VT102: attributes 6 first
  kLinuxByName,  // TERM is linux, the Linux console's
  // DA1 not asked, as the program was not in the terminal's foreground;
  // never furtherQueries' answer, which comes from DA1's.
  kNotInTheForeground,
};
FurtherQueries furtherQueries(const std::optional<std::string>& attributes,
                              std::string_view term);

// Each answer in plain words: "not answered" where it was not; kitty's flags
// with each flag by name and value.
std::string kittyFlagsWords(const std::optional<int>& flags);
std::string modifyOtherKeysWords(const std::optional<int>& level);
std::string cursorKeysWords(const std::optional<CursorKeys>& mode);
std::string keypadWords(const std::optional<Keypad>& mode);
std::string terminalWords(const std::optional<std::string>& name);

// The plain report: one line for each query, "not asked" for each that was
// not, as `further` says (DA1's own line says why), with `terminfo`, the
// words on the terminfo entry of TERM's type, on a line after the
// terminal's name; then a line for what came that is no answer, if any,
// and one that says so when nothing answered what was asked. `waited` is the
// deadline's length in words, "1 s", for DA1's line. Every line ends with
// '\n'.
std::string probeReport(const ProbeAnswers& answers, FurtherQueries further,
                        const std::string& waited, const std::string& terminfo);

// The JSON report, one line: {"probe":{"kitty":FLAGS,"modify_other_keys":
// LEVEL,"cursor_keys":"normal"|"application","keypad":"numeric"|
// "application","terminal":TEXT,"terminfo":TERMINFO,"device_attributes":
// ATTRIBUTES,"other_bytes":[BYTE,...]}}, with null for each that was not
// answered, or not asked; TERMINFO is `terminfo`, a JSON value as it is.
std::string probeJson(const ProbeAnswers& answers, const std::string& terminfo);

}  // namespace keys

#endif  // KEYS_TERMINAL_PROBE_H
