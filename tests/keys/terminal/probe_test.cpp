// The terminal's answers to --probe's queries: read whole, a byte at a time,
// in another order and among bytes that are no answer, as real terminals
// sent them; and said in words and in JSON.

#include "probe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace keys {
namespace {

// The answers of real terminals to the queries, as they came.
const std::string kXtermAnswers =
    "\x1b[>4;0m\x1b[?1;2$y\x1b[?66;2$y\x1bP>|XTerm(379)\x1b\\"
    "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
// Mode 66 comes back as 0 here, which gives no keypad mode, so the keypad field stays empty
// although a reply arrived. The device attributes end in an empty parameter, and that semicolon is
// kept: "62;".
const std::string kKittyAnswers =
    "\x1b[?0u\x1b[?1;2$y\x1b[?66;0$y\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c";
// No reply about kitty's flags, modifyOtherKeys or the name is in here, so those three fields must
// stay empty while the modes and the attributes are still read.
const std::string kVteAnswers = "\x1b[?1;2$y\x1b[?66;2$y\x1b[?65;1;9c";
const std::string kMltermAnswers =
    "\x1b[?1;2$y\x1b[?66;2$y\x1b[?63;1;2;3;4;6;7;15;18;22;29c";

// The answers, each field as expected; other bytes as a string.
struct Expected {
  // Empty means that no answer came, while 0 is an answer that says no flag is on. The table fills
  // these fields by position, and this one and the next share a type, so swapping them would still
  // compile.
  std::optional<int> kitty;
  std::optional<int> modifyOtherKeys;
  std::optional<CursorKeys> cursorKeys;
  // Empty both when no reply about mode 66 came and when the reply gave its state as 0.
  std::optional<Keypad> keypad;
  std::optional<std::string> terminal;
  // The text between the question mark and the final c, not parsed into numbers: "\x1b[?62;c"
  // gives "62;".
  std::optional<std::string> deviceAttributes;
  // The bytes that belong to no answer, joined in the order they came, even when answers stood
  // between them.
  std::string other;
};

// The checks are EXPECTs, so one run shows every field that differs. The caller's SCOPED_TRACE
// tells which case it was.
void expectAnswers(const ProbeAnswers& answers, const Expected& expected) {
  EXPECT_EQ(answers.kittyFlags, expected.kitty);
  EXPECT_EQ(answers.modifyOtherKeys, expected.modifyOtherKeys);
  EXPECT_EQ(answers.cursorKeys, expected.cursorKeys);
  EXPECT_EQ(answers.keypad, expected.keypad);
  EXPECT_EQ(answers.terminal, expected.terminal);
  EXPECT_EQ(answers.deviceAttributes, expected.deviceAttributes);
  // The reader's other bytes are copied into a string so that they compare with the expected text
  // and print readably on a failure.
  EXPECT_EQ(std::string(answers.other.begin(), answers.other.end()),
            expected.other);
}

constexpr auto kNormal = CursorKeys::kNormal;
constexpr auto kApplication = CursorKeys::kApplication;
constexpr auto kNumeric = Keypad::kNumeric;
// Named apart from the others because kApplication already stands for the cursor keys' mode.
constexpr auto kKeypadApplication = Keypad::kApplication;

// Tests below declare a local Case of their own, which hides this one inside them. The unnamed
// namespace keeps it apart from a Case in another test's source.
struct Case {
  const char* name;
  // Made from a literal, so a NUL byte would end it early. A case that needs one must give the
  // length too.
  std::string bytes;
  Expected expected;
};

// Two tests share this table, so each case added here is read whole, bytewise and at every split.
// The table is a function's static: it is built on the first call and lives to the end of the
// program, which keeps the returned reference valid.
const std::vector<Case>& answerCases() {
  // In a mode's reply the number after the semicolon is its state: 1 and 3 count as set, 2 and 4
  // as reset. A sequence that almost fits goes to the other bytes whole, as with 99999999999, too
  // large for an int, or a carriage return amid the parameters. An Escape within an unfinished
  // answer starts afresh: of "\x1b[?1\x1b[?1u" the first four bytes are set aside and the rest
  // gives flags 1.
  static const std::vector<Case> table = {
      {"xterm",
       kXtermAnswers,
       {std::nullopt, 0, kNormal, kNumeric, "XTerm(379)",
        "64;1;2;6;9;15;16;17;18;21;22;28", ""}},
      {"kitty, its keypad's mode unknown to it",
       kKittyAnswers,
       {0, std::nullopt, kNormal, std::nullopt, "kitty(0.26.5)", "62;", ""}},
      {"a VTE terminal",
       kVteAnswers,
       {std::nullopt, std::nullopt, kNormal, kNumeric, std::nullopt, "65;1;9",
        ""}},
      {"mlterm",
       kMltermAnswers,
       {std::nullopt, std::nullopt, kNormal, kNumeric, std::nullopt,
        "63;1;2;3;4;6;7;15;18;22;29", ""}},
      {"nothing", "", {std::nullopt, std::nullopt, {}, {}, {}, {}, ""}},
      {"the device attributes alone",
       "\x1b[?6c",
       {std::nullopt, std::nullopt, {}, {}, {}, "6", ""}},
      {"kitty under every flag, the modes set, in another order",
       "\x1bP>|kitty(0.26.5)\x1b\\\x1b[?66;1$y\x1b[?31u\x1b[?1;1$y"
       "\x1b[>4;2m\x1b[?62;c",
       {31, 2, kApplication, kKeypadApplication, "kitty(0.26.5)", "62;", ""}},
      {"the modes set and reset for good",
       "\x1b[?1;3$y\x1b[?66;4$y",
       {std::nullopt, std::nullopt, kApplication, kNumeric, {}, {}, ""}},
      {"the device attributes first, the rest after them",
       "\x1b[?62;c\x1b[?1u",
       {1, std::nullopt, {}, {}, {}, "62;", ""}},
      {"the device attributes twice, as two rounds end: the last counts",
       "\x1b[?6c\x1b[?62;c",
       {std::nullopt, std::nullopt, {}, {}, {}, "62;", ""}},
      {"an answer twice: the last counts",
       "\x1b[?1u\x1b[?5u",
       {5, std::nullopt, {}, {}, {}, {}, ""}},
      {"keys typed before, among and after the answers",
       "a\x1b[A\x1b[?1u\x03\x1bx\x1b[?62;c\xc3\xa9",
       {1, std::nullopt, {}, {}, {}, "62;", "a\x1b[A\x03\x1bx\xc3\xa9"}},
      {"Escape twice before an answer",
       "\x1b\x1b\x1b[?1;2$y",
       {std::nullopt, std::nullopt, kNormal, {}, {}, {}, "\x1b\x1b"}},
      {"sequences shaped like the answers, and none",
       "\x1b[?u\x1b[?1;2y\x1b[?1;x$y\x1b[?2;1$y\x1b[>4;m\x1b[4;1m"
       "\x1b[?99999999999u\x1b[?6;xc\x1bPno\x1b\\",
       {std::nullopt,
        std::nullopt,
        {},
        {},
        {},
        {},
        "\x1b[?u\x1b[?1;2y\x1b[?1;x$y\x1b[?2;1$y\x1b[>4;m\x1b[4;1m"
        "\x1b[?99999999999u\x1b[?6;xc\x1bPno\x1b\\"}},
      {"an answer cut short by another",
       "\x1b[?1\x1b[?1u\x1bP>|xt\x1b[?6c",
       {1, std::nullopt, {}, {}, {}, "6", "\x1b[?1\x1bP>|xt"}},
      {"an answer cut short at the end",
       "\x1b[?66;2$y\x1bP>|XTerm(3",
       {std::nullopt, std::nullopt, {}, kNumeric, {}, {}, "\x1bP>|XTerm(3"}},
      {"a control byte within an answer",
       "\x1b[?1\r;2$y",
       {std::nullopt, std::nullopt, {}, {}, {}, {}, "\x1b[?1\r;2$y"}},
      {"a terminal's name of any text",
       "\x1bP>|my term 1.0 \xc3\xa9\x1b\\",
       {std::nullopt, std::nullopt, {}, {}, "my term 1.0 \xc3\xa9", {}, ""}},
  };
  return table;
}

TEST(ProbeReader, ReadsEachAnswerWholeAndSetsAsideWhatIsNone) {
  for (const Case& c : answerCases()) {
    SCOPED_TRACE(c.name);
    expectAnswers(readProbeAnswers(c.bytes), c.expected);
  }
}

// A read from a terminal may stop at any byte, so the reader has to carry its state from one
// take() to the next, even inside an Escape sequence or a UTF-8 character.
TEST(ProbeReader, ReadsTheSameAByteAtATimeOrInAnySplit) {
  for (const Case& c : answerCases()) {
    SCOPED_TRACE(c.name);
    ProbeReader bytewise;
    for (const char byte : c.bytes) {
      // Plain char may be signed, and then the bytes of \xc3\xa9 are negative; the cast gives the
      // reader their values from 0 to 255.
      bytewise.take(static_cast<unsigned char>(byte));
    }
    // An answer cut short, such as "\x1bP>|XTerm(3", could still be completed by a later byte.
    // That it is none is settled at finish(), which has to put it among the other bytes.
    expectAnswers(bytewise.finish(), c.expected);
    // Both parts hold at least one byte: the five bytes of "\x1b[?6c" are split after 1, 2, 3 and
    // 4. For the empty case the loop does not run, since 1 < 0 is false.
    for (std::size_t split = 1; split < c.bytes.size(); ++split) {
      SCOPED_TRACE("split at " + std::to_string(split));
      // A new reader for each split, since answers and unfinished bytes would otherwise carry over
      // from the one before.
      ProbeReader reader;
      reader.take(c.bytes.substr(0, split));
      reader.take(c.bytes.substr(split));
      expectAnswers(reader.finish(), c.expected);
    }
  }
}

TEST(ProbeReader, EndsWithTheDeviceAttributesAndNoSooner) {
  ProbeReader reader;
  // The cut falls just before the device attributes, which come last in xterm's answers. The
  // search text has to match their start: if it were not found, substr() would take the whole
  // string and the loop below would reach the end of the answers.
  const std::string beforeThem =
      kXtermAnswers.substr(0, kXtermAnswers.find("\x1b[?64;"));
  for (const char byte : beforeThem) {
    reader.take(static_cast<unsigned char>(byte));
    // An ASSERT, so the test stops at the first byte that ends the reading too soon instead of
    // failing again for each byte after it.
    ASSERT_FALSE(reader.ended());
  }
  // Complete but for the final byte. The reader may not end on the parameters alone, because up to
  // the c the sequence could still turn out to be another one.
  reader.take("\x1b[?64;1;2;6;9;15;16;17;18;21;22;28");
  EXPECT_FALSE(reader.ended());
  reader.take('c');
  EXPECT_TRUE(reader.ended());
}

TEST(ProbeReader, EndsEachRoundAtItsOwnDeviceAttributes) {
  // DA1 alone, then the others: the first round's answer does not end the
  // second, and the answers of both are kept.
  ProbeReader reader;
  reader.take("\x1b[?62;c");
  // Were the round not ended here, the check after queriesWritten() would pass without showing
  // that the call resets anything.
  ASSERT_TRUE(reader.ended());
  // Starts a new round: ended() turns false again, but the answers read so far stay. Without this
  // call the reader would still count as ended by the first round, and a caller would stop before
  // the second round's answers.
  reader.queriesWritten();
  EXPECT_FALSE(reader.ended());
  reader.take("\x1b[?1u");
  EXPECT_FALSE(reader.ended());
  reader.take("\x1b[?62;c");
  EXPECT_TRUE(reader.ended());
  // One finish() after both rounds gives the answers of the two together.
  const ProbeAnswers answers = reader.finish();
  EXPECT_EQ(answers.kittyFlags, 1);
  EXPECT_EQ(answers.deviceAttributes, "62;");
}

// The order of the decisions matters. TERM being exactly "linux" decides first, whatever was
// answered; then a missing answer; then a first attribute of 6, which marks a VT102; what remains
// is asked. The first attribute is compared as a whole, so "6;1" is a VT102 and "62;1;6" is not.
TEST(FurtherQueries, GoOnlyToATerminalThatAnsweredAndIsNoVt102) {
  struct Case {
    const char* name;
    // Empty when the terminal did not answer, which is not the same as an answer with few
    // attributes.
    std::optional<std::string> attributes;
    const char* term;
    FurtherQueries expected;
  };
  const Case cases[] = {
      {"xterm", "64;1;2;6;9;15;16;17;18;21;22;28", "xterm",
       FurtherQueries::kAsked},
      {"kitty, with an empty attribute", "62;", "xterm-kitty",
       FurtherQueries::kAsked},
      {"urxvt, a VT100 with options", "1;2", "rxvt-unicode-256color",
       FurtherQueries::kAsked},
      {"the Linux console", "6", "linux", FurtherQueries::kLinuxByName},
      {"the Linux console under another TERM", "6", "xterm",
       FurtherQueries::kVt102},
      {"a VT102 with attributes after its 6", "6;1", "",
       FurtherQueries::kVt102},
      {"attributes that begin with 6 and are no 6", "62;1;6", "",
       FurtherQueries::kAsked},
      {"TERM linux, whatever answers", "64;1", "linux",
       FurtherQueries::kLinuxByName},
      {"TERM linux, nothing answered", std::nullopt, "linux",
       FurtherQueries::kLinuxByName},
      {"nothing answered", std::nullopt, "xterm", FurtherQueries::kNoAnswer},
      {"a TERM that only begins with linux", "64;1", "linux-m1",
       FurtherQueries::kAsked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(furtherQueries(c.attributes, c.term), c.expected);
  }
}

TEST(ProbeWords, SayEachAnswerOrThatItDidNotCome) {
  struct Case {
    // The words are made while the table is built, so one table can hold the results of functions
    // that take different types.
    std::string words;
    const char* expected;
  };
  // The flags are a sum of powers of two, each named with its value: 10 is 2 + 8. Bits without a
  // name are given together as one number, so 97 is 1 and an unknown 96 (32 + 64). A level of
  // modifyOtherKeys that has no words, such as 3, is given by its number alone.
  const Case cases[] = {
      {kittyFlagsWords(std::nullopt), "not answered"},
      {kittyFlagsWords(0), "flags 0, none: keys come as without the protocol"},
      {kittyFlagsWords(1), "flags 1, disambiguate escape codes (1)"},
      {kittyFlagsWords(10),
       "flags 10, report event types (2), report all keys as escape codes "
       "(8)"},
      {kittyFlagsWords(31),
       "flags 31, disambiguate escape codes (1), report event types (2), "
       "report alternate keys (4), report all keys as escape codes (8), "
       "report associated text (16)"},
      {kittyFlagsWords(97),
       "flags 97, disambiguate escape codes (1), flags unknown here (96)"},
      {modifyOtherKeysWords(std::nullopt), "not answered"},
      {modifyOtherKeysWords(0), "level 0, off"},
      {modifyOtherKeysWords(1),
       "level 1, on for keys with no usual sequence of their own"},
      {modifyOtherKeysWords(2), "level 2, on for every key with a modifier"},
      {modifyOtherKeysWords(3), "level 3"},
      {cursorKeysWords(std::nullopt), "not answered"},
      {cursorKeysWords(CursorKeys::kNormal), "normal: Up sends ESC [ A"},
      {cursorKeysWords(CursorKeys::kApplication),
       "application: Up sends ESC O A"},
      {keypadWords(std::nullopt), "not answered"},
      {keypadWords(Keypad::kNumeric),
       "numeric: its keys send their digits and signs"},
      {keypadWords(Keypad::kApplication),
       "application: its keys send ESC O and a letter"},
      {terminalWords(std::nullopt), "not answered"},
      {terminalWords("XTerm(379)"), "XTerm(379)"},
  };
  for (const Case& c : cases) {
    // These cases have no name, so the expected words identify the one that failed.
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.words, c.expected);
  }
}

TEST(ProbeReport, SaysEveryAnswerOnALineOfItsOwn) {
  // Each round's answers, in turn, as the queries were written.
  struct Case {
    const char* name;
    // One string for each time queries were written. An empty string is a round that met silence;
    // an empty list means that nothing was written at all.
    std::vector<std::string> rounds;
    // Given by hand and passed straight to the report, not worked out from the rounds, so a new
    // case must choose a value that fits them. It decides between "not asked" and "not answered".
    FurtherQueries further;
    std::string plain;
    // Both "not asked" and "not answered" are null here, since probeJson() is not told which
    // further queries were made.
    std::string json;
  };
  // The line of other bytes appears when there are some: in hex and readable form in the text, in
  // decimal in the JSON, so a typed a is 61 and 97. "\x1b[97u" lands there because it lacks the
  // question mark of a flags answer. Attributes from an earlier round stay "62;" in the JSON,
  // while the text adds that the last round brought none. Quotes and backslashes in a name are
  // escaped in the JSON alone.
  const Case cases[] = {
      {"xterm",
       {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", kXtermAnswers},
       FurtherQueries::kAsked,
       "kitty's keyboard protocol: not answered\n"
       "modifyOtherKeys: level 0, off\n"
       "cursor keys: normal: Up sends ESC [ A\n"
       "keypad: numeric: its keys send their digits and signs\n"
       "terminal: XTerm(379)\n"
       "terminfo: the entry\n"
       "device attributes: 64;1;2;6;9;15;16;17;18;21;22;28, the last answer\n",
       "{\"probe\":{\"kitty\":null,\"modify_other_keys\":0,"
       "\"cursor_keys\":\"normal\",\"keypad\":\"numeric\","
       "\"terminal\":\"XTerm(379)\",\"terminfo\":{},"
       "\"device_attributes\":\"64;1;2;6;9;15;16;17;18;21;22;28\","
       "\"other_bytes\":[]}}\n"},
      {"kitty, no protocol asked for, its keypad's mode unknown to it",
       {"\x1b[?62;c", kKittyAnswers},
       FurtherQueries::kAsked,
       "kitty's keyboard protocol: flags 0, none: keys come as without the "
       "protocol\n"
       "modifyOtherKeys: not answered\n"
       "cursor keys: normal: Up sends ESC [ A\n"
       "keypad: not answered\n"
       "terminal: kitty(0.26.5)\n"
       "terminfo: the entry\n"
       "device attributes: 62;, the last answer\n",
       "{\"probe\":{\"kitty\":0,\"modify_other_keys\":null,"
       "\"cursor_keys\":\"normal\",\"keypad\":null,"
       "\"terminal\":\"kitty(0.26.5)\",\"terminfo\":{},\"device_attributes\":"
       "\"62;\","
       "\"other_bytes\":[]}}\n"},
      {"xterm under modifyOtherKeys 2, its keypad in application mode",
       {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
        "\x1b[>4;2m\x1b[?1;2$y\x1b[?66;1$y\x1bP>|XTerm(379)\x1b\\"
        "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"},
       FurtherQueries::kAsked,
       "kitty's keyboard protocol: not answered\n"
       "modifyOtherKeys: level 2, on for every key with a modifier\n"
       "cursor keys: normal: Up sends ESC [ A\n"
       "keypad: application: its keys send ESC O and a letter\n"
       "terminal: XTerm(379)\n"
       "terminfo: the entry\n"
       "device attributes: 64;1;2;6;9;15;16;17;18;21;22;28, the last answer\n",
       "{\"probe\":{\"kitty\":null,\"modify_other_keys\":2,"
       "\"cursor_keys\":\"normal\",\"keypad\":\"application\","
       "\"terminal\":\"XTerm(379)\",\"terminfo\":{},"
       "\"device_attributes\":\"64;1;2;6;9;15;16;17;18;21;22;28\","
       "\"other_bytes\":[]}}\n"},
      {"kitty under flags 31, the modes set, a key typed",
       {"\x1b[?31u\x1b[?1;1$y\x1b[?66;1$y\x1bP>|kitty(0.26.5)\x1b\\"
        "\x1b[97u\x1b[?62;c"},
       FurtherQueries::kAsked,
       "kitty's keyboard protocol: flags 31, disambiguate escape codes (1), "
       "report event types (2), report alternate keys (4), report all keys "
       "as escape codes (8), report associated text (16)\n"
       "modifyOtherKeys: not answered\n"
       "cursor keys: application: Up sends ESC O A\n"
       "keypad: application: its keys send ESC O and a letter\n"
       "terminal: kitty(0.26.5)\n"
       "terminfo: the entry\n"
       "device attributes: 62;, the last answer\n"
       "read too, and no answer: 1b 5b 39 37 75  ESC [ 9 7 u\n",
       "{\"probe\":{\"kitty\":31,\"modify_other_keys\":null,"
       "\"cursor_keys\":\"application\",\"keypad\":\"application\","
       "\"terminal\":\"kitty(0.26.5)\",\"terminfo\":{},\"device_attributes\":"
       "\"62;\","
       "\"other_bytes\":[27,91,57,55,117]}}\n"},
      {"the Linux console, a key typed",
       {"a\x1b[?6c"},
       FurtherQueries::kVt102,
       "kitty's keyboard protocol: not asked\n"
       "modifyOtherKeys: not asked\n"
       "cursor keys: not asked\n"
       "keypad: not asked\n"
       "terminal: not asked\n"
       "terminfo: the entry\n"
       "device attributes: 6, a VT102, as the Linux console answers, which "
       "takes some queries as commands: no other query asked\n"
       "read too, and no answer: 61  a\n",
       "{\"probe\":{\"kitty\":null,\"modify_other_keys\":null,"
       "\"cursor_keys\":null,\"keypad\":null,\"terminal\":null,\"terminfo\":{},"
       "\"device_attributes\":\"6\",\"other_bytes\":[97]}}\n"},
      {"the device attributes only before the other queries",
       {"\x1b[?62;c", "\x1b[?1u"},
       FurtherQueries::kAsked,
       "kitty's keyboard protocol: flags 1, disambiguate escape codes (1)\n"
       "modifyOtherKeys: not answered\n"
       "cursor keys: not answered\n"
       "keypad: not answered\n"
       "terminal: not answered\n"
       "terminfo: the entry\n"
       "device attributes: 62; first, then not answered within 1 s of the "
       "other queries\n",
       "{\"probe\":{\"kitty\":1,\"modify_other_keys\":null,"
       "\"cursor_keys\":null,\"keypad\":null,\"terminal\":null,\"terminfo\":{},"
       "\"device_attributes\":\"62;\",\"other_bytes\":[]}}\n"},
      {"TERM linux",
       {"\x1b[?6c"},
       FurtherQueries::kLinuxByName,
       "kitty's keyboard protocol: not asked\n"
       "modifyOtherKeys: not asked\n"
       "cursor keys: not asked\n"
       "keypad: not asked\n"
       "terminal: not asked\n"
       "terminfo: the entry\n"
       "device attributes: 6; TERM is linux, the Linux console, which takes "
       "some queries as commands: no other query asked\n",
       "{\"probe\":{\"kitty\":null,\"modify_other_keys\":null,"
       "\"cursor_keys\":null,\"keypad\":null,\"terminal\":null,\"terminfo\":{},"
       "\"device_attributes\":\"6\",\"other_bytes\":[]}}\n"},
      {"nothing",
       {""},
       FurtherQueries::kNoAnswer,
       "kitty's keyboard protocol: not asked\n"
       "modifyOtherKeys: not asked\n"
       "cursor keys: not asked\n"
       "keypad: not asked\n"
       "terminal: not asked\n"
       "terminfo: the entry\n"
       "device attributes: not answered within 1 s: no other query asked\n"
       "nothing answered: this terminal answers none of the queries\n",
       "{\"probe\":{\"kitty\":null,\"modify_other_keys\":null,"
       "\"cursor_keys\":null,\"keypad\":null,\"terminal\":null,\"terminfo\":{},"
       "\"device_attributes\":null,\"other_bytes\":[]}}\n"},
      // Left in the background, where a query would reach the foreground
      // job's terminal: nothing was asked, so nothing answered says nothing
      // of the terminal.
      {"not in the terminal's foreground",
       {},
       FurtherQueries::kNotInTheForeground,
       "kitty's keyboard protocol: not asked\n"
       "modifyOtherKeys: not asked\n"
       "cursor keys: not asked\n"
       "keypad: not asked\n"
       "terminal: not asked\n"
       "terminfo: the entry\n"
       "device attributes: not asked: not in the terminal's foreground\n",
       "{\"probe\":{\"kitty\":null,\"modify_other_keys\":null,"
       "\"cursor_keys\":null,\"keypad\":null,\"terminal\":null,\"terminfo\":{},"
       "\"device_attributes\":null,\"other_bytes\":[]}}\n"},
      {"a name to quote, the device attributes not come",
       {"\x1bP>|a \"b\" \\c\x1b\\"},
       FurtherQueries::kAsked,
       "kitty's keyboard protocol: not answered\n"
       "modifyOtherKeys: not answered\n"
       "cursor keys: not answered\n"
       "keypad: not answered\n"
       "terminal: a \"b\" \\c\n"
       "terminfo: the entry\n"
       "device attributes: not answered within 1 s of the other queries\n",
       "{\"probe\":{\"kitty\":null,\"modify_other_keys\":null,"
       "\"cursor_keys\":null,\"keypad\":null,\"terminal\":\"a \\\"b\\\" "
       "\\\\c\",\"terminfo\":{},\"device_attributes\":null,\"other_bytes\":[]}}"
       "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One reader takes all the rounds of a case, so that a later answer replaces an earlier one
    // and a field answered once is kept.
    ProbeReader reader;
    for (const std::string& round : c.rounds) {
      // Called before the round's bytes, as when real queries go out. With an empty list it is not
      // called, and finish() then works on a reader that has taken nothing.
      reader.queriesWritten();
      reader.take(round);
    }
    const ProbeAnswers answers = reader.finish();
    // The time limit and the terminfo text go into the report word for word, which is why "1 s"
    // and "the entry" stand in the expected lines.
    EXPECT_EQ(probeReport(answers, c.further, "1 s", "the entry"), c.plain);
    // The second argument is put in as JSON already made, without quotes around it: "{}" comes out
    // as an empty object.
    EXPECT_EQ(probeJson(answers, "{}"), c.json);
  }
}

}  // namespace
}  // namespace keys
