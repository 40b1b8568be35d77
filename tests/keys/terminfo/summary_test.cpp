// The summary of a session's keys: which keys it keeps, its words for each
// mix of keys the entry names and does not, and its JSON.

#include "summary.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "decoded_key.h"

namespace keys::terminfo {
namespace {

// Some of xterm-256color's keys, as infocmp -1x shows them.
Entry xtermEntry() {
  // The values are picked so that different reasons can arise. This smkx contains ESC [ ? 1 h,
  // which switches the cursor keys to application mode, so ESC [ A against kcuu1 is put down to
  // transmit mode being off. kUP3 has Alt in its modifiers, so ESC ESC [ A differs from it by the
  // way Alt was sent.
  return {"xterm-256color",
          "xterm with 256 colors",
          {{"kcuu1", "\x1bOA"},
           {"kf5", "\x1b[15~"},
           {"kdch1", "\x1b[3~"},
           {"khome", "\x1bOH"},
           {"kUP3", "\x1b[1;3A"}},
          "\x1b[?1h\x1b=",
          "\x1b[?1l\x1b>"};
}

// An entry whose smkx sets the keypad's mode alone, not the cursor keys':
// Up's form in it, ESC O A, is one that smkx does not switch on.
Entry keypadModeEntry() {
  return {"queue-demo-keypad", "", {{"kcuu1", "\x1bOA"}}, "\x1b=", "\x1b>"};
}

// The keys typed, each by its report's name and its bytes.
using Typed = std::vector<std::pair<std::string, std::string>>;

// Takes each typed key along the whole path: its bytes are decoded, the entry makes a finding of
// them, and the summary is given the name, the bytes and the finding. The default entry lets a
// test that is not about the entry leave it out.
Summary summaryOf(const Typed& typed, const Entry& entry = xtermEntry()) {
  // The summary is given only the type's name. What it knows of the entry's strings comes in with
  // each finding.
  Summary summary(entry.term);
  for (const auto& [name, bytes] : typed) {
    // Each key is added without any filtering here, so leaving out repeats and keys that terminfo
    // does not name is the summary's own work.
    summary.add(name, bytesOf(bytes),
                findingOf(entry, decodedKey(bytes), bytesOf(bytes), {}));
  }
  return summary;
}

TEST(Summary, KeepsEachKeyThatTerminfoNamesOnce) {
  // Six keys go in and three stay. The second F5 repeats both name and bytes and is dropped; the
  // second Up has the same name but other bytes, ESC O A after ESC [ A, and is kept; a and Ctrl+d
  // have no capability. What remains is in the order first typed.
  const Summary summary = summaryOf({{"F5", "\x1b[15~"},
                                     {"a", "a"},
                                     {"Up", "\x1b[A"},
                                     {"F5", "\x1b[15~"},
                                     {"Up", "\x1bOA"},
                                     {"Ctrl+d", "\x04"}});
  std::vector<std::string> kept;
  for (const Summary::Key& key : summary.keys()) {
    // Name and bytes are joined so that one comparison checks both, and their order, and a failure
    // prints them together.
    kept.push_back(key.name + " " +
                   std::string(key.bytes.begin(), key.bytes.end()));
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"F5 \x1b[15~", "Up \x1b[A",
                                            "Up \x1bOA"}));
}

TEST(Summary, SaysWhatAProgramThatReadsTheEntryKnows) {
  struct Case {
    const char* what;
    Typed typed;
    const char* words;
    // This stands last with a default, so a row can end after its words and get the xterm entry;
    // only the row about an smkx that does not help names another.
    Entry entry = xtermEntry();
  };
  // The heading counts just the keys whose bytes are a capability now, while the closing sentence
  // sorts them into three groups. In the first row F5 and Delete match, giving 2 of 5; Up is not
  // counted but is known once smkx is written; Ctrl+Up and Alt+Up stay unknown. The middle group
  // is for transmit mode being off alone: with the keypad entry the same ESC [ A falls among the
  // unknown. The wording also follows the numbers, as in "1 of 1 key" against "0 of 2 keys", and
  // "its bytes" against "their bytes".
  const Case cases[] = {
      {"each kind of key",
       {{"F5", "\x1b[15~"},
        {"Delete", "\x1b[3~"},
        {"Up", "\x1b[A"},
        {"Ctrl+Up", "\x1b[1;5A"},
        {"Alt+Up", "\x1b\x1b[A"}},
       "terminfo summary for xterm-256color: 2 of 5 keys named\n"
       "  F5: kf5\n"
       "  Delete: kdch1\n"
       "  Up: ESC [ A, where the entry's kcuu1 is ESC O A (the keypad's "
       "transmit mode is off)\n"
       "  Ctrl+Up: ESC [ 1 ; 5 A, and the entry has no kUP5\n"
       "  Alt+Up: ESC ESC [ A, where the entry's kUP3 is ESC [ 1 ; 3 A (Alt "
       "sent as an Escape before the key)\n"
       "A program that looks keys up in xterm-256color's entry knows F5 and "
       "Delete, and Up once it has written smkx, as ncurses does in keypad "
       "mode; Ctrl+Up and Alt+Up it does not know, and takes their bytes for "
       "characters or other keys.\n"},
      {"one key known, two not",
       {{"F5", "\x1b[15~"},
        {"Ctrl+Up", "\x1b[1;5A"},
        {"Ctrl+Down", "\x1b[1;5B"}},
       "terminfo summary for xterm-256color: 1 of 3 keys named\n"
       "  F5: kf5\n"
       "  Ctrl+Up: ESC [ 1 ; 5 A, and the entry has no kUP5\n"
       "  Ctrl+Down: ESC [ 1 ; 5 B, and the entry has no kDN5\n"
       "A program that looks keys up in xterm-256color's entry knows F5; "
       "Ctrl+Up and Ctrl+Down it does not know, and takes their bytes for "
       "characters or other keys.\n"},
      {"two keys known, one not",
       {{"F5", "\x1b[15~"}, {"Delete", "\x1b[3~"}, {"Ctrl+Up", "\x1b[1;5A"}},
       "terminfo summary for xterm-256color: 2 of 3 keys named\n"
       "  F5: kf5\n"
       "  Delete: kdch1\n"
       "  Ctrl+Up: ESC [ 1 ; 5 A, and the entry has no kUP5\n"
       "A program that looks keys up in xterm-256color's entry knows F5 and "
       "Delete; Ctrl+Up it does not know, and takes its bytes for characters "
       "or other keys.\n"},
      {"every key named",
       {{"F5", "\x1b[15~"}},
       "terminfo summary for xterm-256color: 1 of 1 key named\n"
       "  F5: kf5\n"
       "A program that looks keys up in xterm-256color's entry knows F5.\n"},
      {"only after smkx",
       {{"Up", "\x1b[A"}, {"Home", "\x1b[H"}},
       "terminfo summary for xterm-256color: 0 of 2 keys named\n"
       "  Up: ESC [ A, where the entry's kcuu1 is ESC O A (the keypad's "
       "transmit mode is off)\n"
       "  Home: ESC [ H, where the entry's khome is ESC O H (the keypad's "
       "transmit mode is off)\n"
       "A program that looks keys up in xterm-256color's entry knows Up and "
       "Home once it has written smkx, as ncurses does in keypad mode.\n"},
      {"none known",
       {{"Ctrl+Up", "\x1b[1;5A"}},
       "terminfo summary for xterm-256color: 0 of 1 key named\n"
       "  Ctrl+Up: ESC [ 1 ; 5 A, and the entry has no kUP5\n"
       "A program that looks keys up in xterm-256color's entry knows none "
       "of these keys, and takes their bytes for characters or other keys.\n"},
      {"a form that the entry's smkx does not switch on",
       {{"Up", "\x1b[A"}},
       "terminfo summary for queue-demo-keypad: 0 of 1 key named\n"
       "  Up: ESC [ A, where the entry's kcuu1 is ESC O A (the cursor keys "
       "are in normal mode)\n"
       "A program that looks keys up in queue-demo-keypad's entry knows none "
       "of these keys, and takes their bytes for characters or other keys.\n",
       keypadModeEntry()},
      {"no key that terminfo names",
       {{"a", "a"}, {"Ctrl+d", "\x04"}},
       "terminfo summary for xterm-256color: the session had no key that "
       "terminfo names\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The row's entry is passed on explicitly, so the heading and the closing sentence both have
    // to take their type from it.
    EXPECT_EQ(summaryWords(summaryOf(c.typed, c.entry)), c.words);
  }
}

TEST(Summary, IsOneJsonObject) {
  // The keys are split into two lists by whether their bytes are a capability. F5 goes to "named"
  // with 27, 91, 49, 53, 126, which is ESC [ 1 5 ~, and its "entry" repeats the same bytes. Up
  // goes to "not_named" with a null capability, its own bytes, the differing kcuu1 of the entry
  // and the reason's code, although the words would call it known after smkx.
  EXPECT_EQ(
      summaryJson(summaryOf({{"F5", "\x1b[15~"}, {"Up", "\x1b[A"}})),
      R"({"summary":{"term":"xterm-256color","named":[{"key":"F5",)"
      R"("bytes":[27,91,49,53,126],"notation":"ESC [ 1 5 ~",)"
      R"("capability":"kf5","entry":{"capability":"kf5",)"
      R"("bytes":[27,91,49,53,126],"notation":"ESC [ 1 5 ~"},"why":null}],)"
      R"("not_named":[{"key":"Up","bytes":[27,91,65],"notation":"ESC [ A",)"
      R"("capability":null,"entry":{"capability":"kcuu1",)"
      R"("bytes":[27,79,65],"notation":"ESC O A"},)"
      R"("why":"transmit_mode_off"}]}})"
      "\n");
  // A session without keys still gives the whole object, with both lists present and empty, so a
  // reader of the JSON needs no special case. The words have a sentence of their own for it.
  EXPECT_EQ(summaryJson(summaryOf({})),
            R"({"summary":{"term":"xterm-256color","named":[],)"
            R"("not_named":[]}})"
            "\n");
}

}  // namespace
}  // namespace keys::terminfo
