// The words on the entry read, or on why there is none, and its JSON
// object: for each way that an entry can be missing.

#include "entry_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace keys::terminfo {
namespace {

// Pins down the exact sentence and JSON made from a ReadEntry, first for the report on its own and
// then for the probe, which also weighs the name the terminal gave. The ReadEntry values are built
// by hand, so no terminfo database is needed and ways of failing that are hard to bring about can
// still be covered. Each table row holds one value with both texts expected of it, and the loops
// give that same value to the words function and the JSON function, so a change to one form alone
// shows up here.
ReadEntry found(const char* term, const char* description) {
  // The third member is filled in although there is an entry. The rows built this way expect
  // "why":null, so the code under test has to look at the entry first and disregard the reason
  // when one is present.
  return {term, Entry{term, description, {}, std::nullopt, std::nullopt},
          Missing::kNotFound};
}

// The type is optional because an unset TERM and an empty one are reported differently: nullopt
// becomes "term":null with "unset", while an empty string stays "" with "empty".
ReadEntry missing(std::optional<std::string> term, Missing why) {
  return {std::move(term), std::nullopt, why};
}

TEST(EntryWords, NameTheEntryOrSayWhyThereIsNone) {
  struct Case {
    ReadEntry read;
    const char* words;
    const char* json;
  };
  // An entry with an empty description still gives "description":"" in the JSON; null is kept for
  // there being no entry. The JSON of these rows ends in a newline, which is part of the exact
  // comparison.
  const Case cases[] = {
      {found("xterm-256color", "xterm with 256 colors"),
       "Terminfo: xterm-256color",
       R"({"terminfo":{"term":"xterm-256color","found":true,)"
       R"("description":"xterm with 256 colors","why":null}})"
       "\n"},
      {found("queue-demo", ""), "Terminfo: queue-demo",
       R"({"terminfo":{"term":"queue-demo","found":true,"description":"",)"
       R"("why":null}})"
       "\n"},
      {missing(std::nullopt, Missing::kUnset),
       "No terminfo entry, as TERM is not set; the reports name no key "
       "capability",
       R"({"terminfo":{"term":null,"found":false,"description":null,)"
       R"("why":"unset"}})"
       "\n"},
      {missing("", Missing::kEmpty),
       "No terminfo entry, as TERM is empty; the reports name no key "
       "capability",
       R"({"terminfo":{"term":"","found":false,"description":null,)"
       R"("why":"empty"}})"
       "\n"},
      {missing("xterm-nosuch", Missing::kNotFound),
       "No terminfo entry for xterm-nosuch: the database has none of that "
       "type, or only a generic one (gn), which describes no terminal; the "
       "reports name no key capability",
       R"({"terminfo":{"term":"xterm-nosuch","found":false,)"
       R"("description":null,"why":"not_found"}})"
       "\n"},
      {missing("queue-demo-printer", Missing::kHardcopy),
       "No terminfo entry for queue-demo-printer that a program on a screen "
       "can use: it describes a printing terminal (hc); the reports name no "
       "key capability",
       R"({"terminfo":{"term":"queue-demo-printer","found":false,)"
       R"("description":null,"why":"hardcopy"}})"
       "\n"},
      {missing("xterm", Missing::kNoDatabase),
       "No terminfo entry for xterm: setupterm could not search the "
       "database (its error -1: none was found, or the name is too long to "
       "look up); the reports name no key capability",
       R"({"terminfo":{"term":"xterm","found":false,"description":null,)"
       R"("why":"no_database"}})"
       "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(entryWords(c.read), c.words);
    EXPECT_EQ(entryJson(c.read), c.json);
  }
}

TEST(EntryWords, GiveTheProbeTheTypeBesideTheTerminalsName) {
  struct Case {
    ReadEntry read;
    std::optional<std::string> name;  // as the terminal answered XTVERSION
    const char* words;
    // Unlike the JSON of the test above, this object has no "terminfo" wrapper and no newline at
    // its end.
    const char* json;
  };
  // "another_terminal" has three states. It is true or false only where there are both an entry
  // and a terminal's name to compare: xterm-256color against XTerm(379) gives false, against
  // kitty(0.26.5) true. Without a name, or without an entry, it is null, so a missing entry is not
  // reported as a mismatch even though XTerm(379) answered.
  const Case cases[] = {
      {found("xterm-256color", "xterm with 256 colors"), "XTerm(379)",
       "xterm-256color",
       R"({"term":"xterm-256color","found":true,)"
       R"("description":"xterm with 256 colors","why":null,)"
       R"("another_terminal":false})"},
      {found("xterm-256color", "xterm with 256 colors"), "kitty(0.26.5)",
       "xterm-256color, a type that names another terminal than "
       "kitty(0.26.5)",
       R"({"term":"xterm-256color","found":true,)"
       R"("description":"xterm with 256 colors","why":null,)"
       R"("another_terminal":true})"},
      {found("rxvt-unicode-256color", ""), std::nullopt,
       "rxvt-unicode-256color",
       R"({"term":"rxvt-unicode-256color","found":true,"description":"",)"
       R"("why":null,"another_terminal":null})"},
      {missing(std::nullopt, Missing::kUnset), "XTerm(379)",
       "none, as TERM is not set",
       R"({"term":null,"found":false,"description":null,"why":"unset",)"
       R"("another_terminal":null})"},
      {missing("xterm-nosuch", Missing::kNotFound), "XTerm(379)",
       "none for xterm-nosuch: the database has none of that type, or only a "
       "generic one (gn), which describes no terminal",
       R"({"term":"xterm-nosuch","found":false,"description":null,)"
       R"("why":"not_found","another_terminal":null})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(probeEntryWords(c.read, c.name), c.words);
    EXPECT_EQ(probeEntryJson(c.read, c.name), c.json);
  }
}

}  // namespace
}  // namespace keys::terminfo
