// Why a key's bytes are not its entry's string: the switches of smkx and
// rmkx, a terminal's name against TERM's, and each rule in its order, on
// entries given as plain data with the smkx, rmkx and types of real ones
// (infocmp -1x).

#include "difference.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "decoded_key.h"

namespace keys::terminfo {
namespace {

// Each row goes through switchesOf, and the two modes are checked apart, because a sequence may
// name one and say nothing of the other: "\x1b>" turns the keypad mode off and leaves cursorKeys
// empty.
TEST(KeypadSwitches, ReadTheCursorKeysAndKeypadModesASequenceSets) {
  struct Case {
    const char* sequence;
    // Three answers: true for set, false for reset, and nullopt for a sequence that does not
    // mention the mode. The last must not be read as false, since smkx without a cursor key switch
    // explains a difference in another way.
    std::optional<bool> cursorKeys;
    std::optional<bool> keypad;
  };
  // Mode 1 has to be found as a whole parameter, wherever it stands in the list: "?1;2004h" and
  // "?2004;1l" both count, while "?12h", which only begins with the same digit, does not.
  const Case cases[] = {
      {"\x1b[?1h\x1b=", true, true},    // xterm-256color's smkx
      {"\x1b[?1l\x1b>", false, false},  // and its rmkx
      {"\x1b=", std::nullopt, true},    // rxvt-unicode-256color's smkx
      {"\x1b>", std::nullopt, false},
      {"\x1b[?1;2004h", true, std::nullopt},
      {"\x1b[?2004;1l", false, std::nullopt},
      {"\x1b[?12h", std::nullopt, std::nullopt},  // another mode
      {"\x1b[1h", std::nullopt, std::nullopt},    // an ANSI mode, not DEC's
      {"\x1b[?1", std::nullopt, std::nullopt},    // cut short
      {"\x1b[?1h\x1b[?1l", false, std::nullopt},  // the last counts
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // PrintToString writes the Escape as visible text, so a failing row can be read and sends no
    // control sequence to the developer's terminal.
    SCOPED_TRACE(testing::PrintToString(std::string(c.sequence)));
    const Switches switches = switchesOf(c.sequence);
    EXPECT_EQ(switches.cursorKeys, c.cursorKeys);
    EXPECT_EQ(switches.keypad, c.keypad);
  }
}

// The names are as the terminals answered XTVERSION (xterm 379, kitty
// 0.26.5, tmux 3.3a), and as ncurses' database says iTerm2 answers it.
TEST(TerminalNames, TellWhetherTermNamesAnotherTerminal) {
  struct Case {
    const char* term;
    const char* terminalName;
    // True only where both names are known and disagree. An empty name, or "(379)" with nothing
    // before the version, gives no ground to say so and expects false.
    bool another;
  };
  // Case and the version are ignored, and the match need not be at the start of TERM:
  // "xterm-kitty" fits kitty. A TERM of screen's fits tmux too, but not XTerm.
  const Case cases[] = {
      {"xterm-256color", "XTerm(379)", false},
      {"xterm", "XTerm(379)", false},
      {"XTERM-256COLOR", "xterm(379)", false},
      {"xterm-256color", "kitty(0.26.5)", true},
      {"xterm-kitty", "kitty(0.26.5)", false},
      {"rxvt-unicode-256color", "XTerm(379)", true},
      {"tmux-256color", "tmux 3.3a", false},
      {"screen-256color", "tmux 3.3a", false},
      {"screen.xterm-256color", "tmux 3.3a", false},
      {"xterm-256color", "tmux 3.3a", true},
      {"screen-256color", "XTerm(379)", true},
      {"iterm2", "iTerm2 3.4.19", false},
      {"xterm-256color", "iTerm2 3.4.19", true},
      {"xterm-256color", "", false},
      {"xterm-256color", "(379)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " in " + c.terminalName);
    EXPECT_EQ(namesAnotherTerminal(c.term, c.terminalName), c.another);
  }
}

// A nullopt for smkx or rmkx stands for an entry that lacks the string. The two remaining fields
// stay empty, as the tests here pass the entry's string for the key separately, as the row's form.
Entry entryOf(const char* term, std::optional<std::string> smkx,
              std::optional<std::string> rmkx) {
  return {term, "", {}, std::move(smkx), std::move(rmkx)};
}

TEST(Differences, FollowTheFirstRuleThatExplainsThem) {
  // Its smkx holds "?1h", so Up sent as "\x1b[A" against "\x1bOA" means that smkx is not in
  // effect, and the whole smkx is cited.
  const Entry xterm =
      entryOf("xterm-256color", "\x1b[?1h\x1b=", "\x1b[?1l\x1b>");
  // This smkx switches the keypad alone, so sending it would not turn "\x1b[A" into "\x1bOA". The
  // same Up therefore expects kCursorKeysNormal here.
  const Entry rxvt = entryOf("rxvt-unicode-256color", "\x1b=", "\x1b>");
  const Entry linux = entryOf("linux", std::nullopt, std::nullopt);
  // Only an rmkx, which resets the cursor keys: it is cited when they are found in application
  // mode, where rxvt's "\x1b>" would not help and nothing is cited.
  const Entry normalCursorKeys =
      entryOf("queue-demo-normal", std::nullopt, "\x1b[?1l");
  const Circumstances none;
  Circumstances kitty;
  kitty.protocol = {Protocol::kKitty, 1};
  // Flags of 0 change no key, so the protocol's name alone must not explain Up, and the transmit
  // mode does.
  Circumstances kittyAtZero;
  kittyAtZero.protocol = {Protocol::kKitty, 0};
  Circumstances kittyEvents;
  kittyEvents.protocol = {Protocol::kKitty, 2};
  // Unlike flags 2, flags 8 alone do not account for Up as "\x1b[A", so the rule for the protocol
  // has to look at the flags and not just at whether any is set.
  Circumstances kittyAllKeys;
  kittyAllKeys.protocol = {Protocol::kKitty, 8};
  Circumstances modifyOtherKeys;
  modifyOtherKeys.protocol = {Protocol::kModifyOtherKeys, 2};
  Circumstances keypad;
  keypad.protocol = {Protocol::kKeypad, 0};
  Circumstances tmux;
  tmux.tmux = true;
  Circumstances screen;
  screen.screen = true;
  // With both set, tmux is the one cited.
  Circumstances both;
  both.tmux = true;
  both.screen = true;
  Circumstances inKitty;
  inKitty.terminalName = "kitty(0.26.5)";
  Circumstances inXterm;
  inXterm.terminalName = "XTerm(379)";
  struct Case {
    const char* what;
    const Entry& entry;
    // What the key sent, with the entry's string for it in form. The order matters: "\x1b[A"
    // against "\x1bOA" is normal mode where application was expected, and swapped it is the
    // reverse.
    const char* bytes;
    const char* form;
    const Circumstances& circumstances;
    Reason why;
    // The evidence for the reason, empty when there is none to name: an event type as in "1;1:2A"
    // shows a protocol at work even though the circumstances give none.
    std::string cited;
  };
  // Several rows differ from another in one thing, to fix the order and limits of the rules. Up in
  // kitty's protocol has two possible reasons and expects kProtocol. F1 as "\x1b[P" differs from
  // its form just as Up does, yet the cursor keys' mode does not reach it. In "1;5A" the 5 is 1
  // plus 4 for Ctrl, and in "1;3A" the 3 is 1 plus 2 for Alt.
  const Case cases[] = {
      {"the same", xterm, "\x1bOA", "\x1bOA", none, Reason::kNone, ""},
      {"Up, the transmit mode off", xterm, "\x1b[A", "\x1bOA", none,
       Reason::kTransmitModeOff, "\x1b[?1h\x1b="},
      {"Home, the transmit mode off", xterm, "\x1b[H", "\x1bOH", none,
       Reason::kTransmitModeOff, "\x1b[?1h\x1b="},
      {"End, the transmit mode off", xterm, "\x1b[F", "\x1bOF", none,
       Reason::kTransmitModeOff, "\x1b[?1h\x1b="},
      {"Begin, the transmit mode off", xterm, "\x1b[E", "\x1bOE", none,
       Reason::kTransmitModeOff, "\x1b[?1h\x1b="},
      {"Up, an smkx for the keypad alone", rxvt, "\x1b[A", "\x1bOA", none,
       Reason::kCursorKeysNormal, "\x1b="},
      {"Up, no smkx", linux, "\x1b[A", "\x1bOA", none,
       Reason::kCursorKeysNormal, ""},
      {"Up, the cursor keys left in application mode", rxvt, "\x1bOA", "\x1b[A",
       none, Reason::kCursorKeysApplication, ""},
      {"Up, with an rmkx that puts them back", normalCursorKeys, "\x1bOA",
       "\x1b[A", none, Reason::kCursorKeysApplication, "\x1b[?1l"},
      {"F1, which the cursor keys' mode does not switch", xterm, "\x1b[P",
       "\x1bOP", none, Reason::kUnexplained, ""},
      {"Alt+Up, Alt as an Escape", xterm, "\x1b\x1b[A", "\x1b[1;3A", none,
       Reason::kAltSentAsEscape, ""},
      {"Alt+Up, the entry's Alt an Escape", xterm, "\x1b[1;3A", "\x1b\x1b[A",
       none, Reason::kAltAsEscapeInEntry, ""},
      {"F1 in kitty's protocol", xterm, "\x1b[P", "\x1bOP", kitty,
       Reason::kProtocol, "kitty=1"},
      {"Up in kitty's protocol, before the transmit mode", xterm, "\x1b[A",
       "\x1bOA", kitty, Reason::kProtocol, "kitty=1"},
      {"Up with kitty's flags at 0", xterm, "\x1b[A", "\x1bOA", kittyAtZero,
       Reason::kTransmitModeOff, "\x1b[?1h\x1b="},
      {"Up in kitty's protocol at event types alone", xterm, "\x1b[A", "\x1bOA",
       kittyEvents, Reason::kProtocol, "kitty=2"},
      {"Up with kitty's flags 8, which leave it its legacy form", xterm,
       "\x1b[A", "\x1bOA", kittyAllKeys, Reason::kTransmitModeOff,
       "\x1b[?1h\x1b="},
      {"Up repeated, with an event type that no one here asked for", xterm,
       "\x1b[1;1:2A", "\x1bOA", none, Reason::kProtocol, ""},
      {"Backspace as CSI u, asked for by no one here", xterm, "\x1b[127u",
       "\x7f", none, Reason::kProtocol, ""},
      {"Shift+Tab through modifyOtherKeys", xterm, "\x1b[27;2;9~", "\x1b[Z",
       modifyOtherKeys, Reason::kProtocol, "modify-other-keys=2"},
      {"Up, which modifyOtherKeys leaves alone", xterm, "\x1b[A", "\x1bOA",
       modifyOtherKeys, Reason::kTransmitModeOff, "\x1b[?1h\x1b="},
      {"KP 5 in the application keypad", linux, "\x1bOu", "\x1b[G", keypad,
       Reason::kProtocol, "keypad"},
      {"Up, which the application keypad leaves alone", xterm, "\x1b[A",
       "\x1bOA", keypad, Reason::kTransmitModeOff, "\x1b[?1h\x1b="},
      {"Ctrl+Up in tmux", rxvt, "\x1b[1;5A", "\x1bOa", tmux,
       Reason::kMultiplexer, "tmux"},
      {"Ctrl+Up in screen", rxvt, "\x1b[1;5A", "\x1bOa", screen,
       Reason::kMultiplexer, "screen"},
      {"Ctrl+Up in screen in tmux", rxvt, "\x1b[1;5A", "\x1bOa", both,
       Reason::kMultiplexer, "tmux"},
      {"Ctrl+Up in kitty", rxvt, "\x1b[1;5A", "\x1bOa", inKitty,
       Reason::kAnotherTerminal, "kitty(0.26.5)"},
      {"Ctrl+Up in an xterm that TERM does not name", rxvt, "\x1b[1;5A",
       "\x1bOa", inXterm, Reason::kAnotherTerminal, "XTerm(379)"},
      {"Ctrl+Up, the terminal TERM names", xterm, "\x1b[1;5A", "\x1bOa",
       inXterm, Reason::kUnexplained, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // decodedKey aborts unless the row's bytes make exactly one key, so a mistaken row ends the
    // whole program instead of failing alone. "\x1b\x1b[A" has to frame as one key, Alt+Up, and
    // not as Escape followed by Up.
    const Difference difference = differenceOf(
        c.bytes, c.form, decodedKey(c.bytes), c.entry, c.circumstances);
    EXPECT_EQ(difference.why, c.why);
    EXPECT_EQ(difference.cited, c.cited);
  }
}

}  // namespace
}  // namespace keys::terminfo
