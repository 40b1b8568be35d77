// The words on what an entry makes of a key: the plain report's line, the
// report's "terminfo" object, and each reason's JSON code and its words,
// in brief for the summary and at length.

#include "finding_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace keys::terminfo {
namespace {

// Checks how a finished Finding is put into words and JSON, and how the Difference inside it is
// explained. The findings are written out as plain data, so only the wording is tested and not the
// choice of a reason. The first test covers the combinations of capability, key's capability and
// string that a finding can hold; the second takes each reason through its code, its brief form
// and its full sentence. The full sentence appears inside the finding's own line, so rewording a
// reason can break both tests.
TEST(FindingWords, SayWhatTheBytesAreOrWhatTheEntryHasInstead) {
  // The detail is the raw smkx string, escape bytes included. The expected words show it as ESC [
  // ? 1 h ESC =, so the notation is made while wording and the Difference keeps plain bytes.
  const Difference transmitModeOff{Reason::kTransmitModeOff, "\x1b[?1h\x1b="};
  struct Case {
    const char* what;
    // In order: the entry's type, the capability that the bytes are, the capability the entry
    // would use for the key, that capability's string, and the difference between them.
    Finding finding;
    const char* words;
    const char* json;
  };
  // The optional members decide the form. With a capability for the bytes, the line names it and
  // stops, as with kcbt in linux. Without one, the key's own capability is cited, with its string
  // if the entry has it or as lacking if not. In the JSON, a lacking string keeps the "entry"
  // object with null "bytes" and "notation" (kUP5), while a key with no capability name makes
  // "entry" itself null. With neither, the words are empty but the JSON object is still whole.
  const Case cases[] = {
      {"the entry's",
       {"xterm-256color", "kcuu1", "kcuu1", "\x1bOA", {}},
       "terminfo: kcuu1 in xterm-256color",
       R"({"term":"xterm-256color","capability":"kcuu1","entry":)"
       R"({"capability":"kcuu1","bytes":[27,79,65],"notation":"ESC O A"},)"
       R"("why":null})"},
      {"another form",
       {"xterm-256color", std::nullopt, "kcuu1", "\x1bOA", transmitModeOff},
       "terminfo: no key capability in xterm-256color; its kcuu1 is ESC O A, "
       "the form of the keypad's transmit mode, which smkx (ESC [ ? 1 h ESC "
       "=) switches on: a program that reads terminfo writes smkx first, and "
       "this session did not",
       R"({"term":"xterm-256color","capability":null,"entry":)"
       R"({"capability":"kcuu1","bytes":[27,79,65],"notation":"ESC O A"},)"
       R"("why":"transmit_mode_off"})"},
      {"none of the key's",
       {"xterm-256color", std::nullopt, "kUP5", std::nullopt, {}},
       "terminfo: no key capability in xterm-256color, which has no kUP5",
       R"({"term":"xterm-256color","capability":null,"entry":)"
       R"({"capability":"kUP5","bytes":null,"notation":null},"why":null})"},
      {"another key's",
       {"linux", "kcbt", std::nullopt, std::nullopt, {}},
       "terminfo: kcbt in linux",
       R"({"term":"linux","capability":"kcbt","entry":null,"why":null})"},
      {"no key's at all",
       {"xterm-256color", std::nullopt, std::nullopt, std::nullopt, {}},
       "",
       R"({"term":"xterm-256color","capability":null,"entry":null,)"
       R"("why":null})"},
  };
  for (const Case& c : cases) {
    // The trace uses the row's label, because the last row expects empty words and could not be
    // told by them.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(findingWords(c.finding), c.words);
    EXPECT_EQ(findingJson(c.finding), c.json);
  }
}

TEST(FindingWords, GiveEachReasonWithWhatItRestsOn) {
  struct Case {
    // What the detail string means depends on the reason beside it: the protocol setting asked
    // for, the smkx or rmkx string, the multiplexer's name, or the name the terminal answered
    // with. Swapping details between reasons would still compile and give a wrong sentence.
    Difference difference;
    // The type matters to the sentence and not only to the reason: tmux under xterm-256color is
    // told that TERM does not name tmux's own entry, while under screen-256color the entry counts
    // as its own and is said not to give this form.
    const char* term;
    const char* code;
    const char* brief;  // the summary's
    const char* words;
  };
  // Several reasons have more than one row, since their sentence changes with the detail while
  // code and brief stay the same. The cursor keys' normal mode, for instance, either quotes an
  // smkx that does not switch the form on, ESC =, or says that the entry has no smkx. The
  // multiplexer's name also picks the variable cited: TMUX for tmux, STY for screen.
  const Case cases[] = {
      {{Reason::kProtocol, "kitty=1"},
       "xterm-256color",
       "protocol",
       "a keyboard protocol's encoding",
       "the key came in the encoding that --protocol kitty=1 asked for; "
       "terminfo gives only the keys' legacy forms"},
      {{Reason::kProtocol, ""},
       "xterm-256color",
       "protocol",
       "a keyboard protocol's encoding",
       "the key came in a keyboard protocol's encoding, which the terminal "
       "uses for it unasked or a program asked for and left on; terminfo "
       "gives only the keys' legacy forms"},
      {{Reason::kTransmitModeOff, "\x1b[?1h\x1b="},
       "xterm-256color",
       "transmit_mode_off",
       "the keypad's transmit mode is off",
       "the form of the keypad's transmit mode, which smkx (ESC [ ? 1 h ESC "
       "=) switches on: a program that reads terminfo writes smkx first, and "
       "this session did not"},
      {{Reason::kCursorKeysNormal, "\x1b="},
       "rxvt-unicode-256color",
       "cursor_keys_normal",
       "the cursor keys are in normal mode",
       "the form of the cursor keys' application mode, which the entry's "
       "smkx (ESC =) does not switch on; the terminal's cursor keys are in "
       "normal mode"},
      {{Reason::kCursorKeysNormal, ""},
       "linux",
       "cursor_keys_normal",
       "the cursor keys are in normal mode",
       "the form of the cursor keys' application mode, which the entry has "
       "no smkx to switch on; the terminal's cursor keys are in normal mode"},
      {{Reason::kCursorKeysApplication, ""},
       "rxvt-unicode-256color",
       "cursor_keys_application",
       "the cursor keys are in application mode",
       "the form of the cursor keys' normal mode; the terminal's are in "
       "application mode, as a program left them"},
      {{Reason::kCursorKeysApplication, "\x1b[?1l\x1b>"},
       "queue-demo-normal",
       "cursor_keys_application",
       "the cursor keys are in application mode",
       "the form of the cursor keys' normal mode; the terminal's are in "
       "application mode, as a program left them, and rmkx (ESC [ ? 1 l ESC "
       ">) puts them back"},
      {{Reason::kAltSentAsEscape, ""},
       "xterm-256color",
       "alt_sent_as_escape",
       "Alt sent as an Escape before the key",
       "the terminal sent Alt as an Escape before the key, where the entry "
       "gives it in the sequence's modifiers"},
      {{Reason::kAltAsEscapeInEntry, ""},
       "iterm2",
       "alt_as_escape_in_entry",
       "Alt sent in the sequence's modifiers",
       "the entry gives Alt as an Escape before the key, where the terminal "
       "sent it in the sequence's modifiers"},
      {{Reason::kMultiplexer, "tmux"},
       "xterm-256color",
       "multiplexer",
       "a multiplexer in between",
       "tmux is in between (TMUX is set) and sends each key on in its own "
       "form, while TERM names xterm-256color, not tmux's own entry"},
      {{Reason::kMultiplexer, "tmux"},
       "screen-256color",
       "multiplexer",
       "a multiplexer in between",
       "tmux is in between (TMUX is set) and sends each key on in its own "
       "form, which its entry does not give for this key"},
      {{Reason::kMultiplexer, "screen"},
       "screen-256color",
       "multiplexer",
       "a multiplexer in between",
       "screen is in between (STY is set) and sends each key on in its own "
       "form, which its entry does not give for this key"},
      {{Reason::kAnotherTerminal, "kitty(0.26.5)"},
       "xterm-256color",
       "another_terminal",
       "TERM names another terminal",
       "TERM names xterm-256color, but the terminal that answered is "
       "kitty(0.26.5), which sends this key otherwise"},
      {{Reason::kUnexplained, ""},
       "xterm-256color",
       "unexplained",
       "for no reason seen",
       "the terminal sends this key otherwise, for no reason the inspector "
       "can see: TERM may name another terminal than this one"},
  };
  for (const Case& c : cases) {
    // A code can stand in more than one row, so the trace narrows a failure to the reason; the
    // term and words in the failure's output tell the rows apart.
    SCOPED_TRACE(c.code);
    // The code and the brief form are C strings, so their characters are compared; EXPECT_EQ would
    // compare the pointers. Both depend on the reason alone, where the full words also need the
    // detail and the type.
    EXPECT_STREQ(reasonCode(c.difference.why), c.code);
    EXPECT_STREQ(reasonInBrief(c.difference.why), c.brief);
    EXPECT_EQ(reasonWords(c.difference, c.term), c.words);
  }
}

}  // namespace
}  // namespace keys::terminfo
