// The reports of the inspector: bytes in hex and escape notation, the plain
// report and the JSON line, for a terminal's key, what is no key press, and
// a console's key event.

#include "keys/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keys/notation.h"

namespace keys {
namespace {

// Both functions go byte by byte and put one space between bytes, none at the ends. The notation
// decodes no UTF-8: c3 a8 is one character but shows as \xC3 \xA8. A control byte is ^ and the
// character 0x40 above it, so 0x03 is ^C, except 0x1b, which is ESC. Hex has lowercase digits, the
// \x form uppercase.
TEST(ByteNotation, ShowsEachByteInHexAndAsAnEscape) {
  struct Case {
    std::vector<unsigned char> bytes;
    const char* hex;
    const char* notation;
  };
  const Case cases[] = {
      {{0x1b, 0x5b, 0x31, 0x3b, 0x35, 0x41},
       "1b 5b 31 3b 35 41",
       "ESC [ 1 ; 5 A"},
      {{0x00, 0x03, 0x09, 0x0d, 0x1f}, "00 03 09 0d 1f", "^@ ^C ^I ^M ^_"},
      {{0x20, 0x21, 0x7e, 0x7f}, "20 21 7e 7f", "SP ! ~ DEL"},
      {{0xc3, 0xa8, 0x80, 0xff}, "c3 a8 80 ff", R"(\xC3 \xA8 \x80 \xFF)"},
      {{}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(hexOf(c.bytes), c.hex);
    EXPECT_EQ(notationOf(c.bytes), c.notation);
  }
}

TEST(ByteNotation, WritesACharacterAsItsUtf8Bytes) {
  struct Case {
    // The codes that are no characters are plain numbers in the table, since C++ takes no
    // character literal for a surrogate or for a code past U+10FFFF.
    char32_t code;
    const char* utf8;
  };
  // The first and the last code point of each length, either side of the
  // surrogates, and what is no character: the replacement character,
  // U+FFFD, for a surrogate's code or one past U+10FFFF.
  const Case cases[] = {
      {U'a', "a"},
      {0x7F, "\x7f"},
      {0x80, "\xc2\x80"},
      {U'\u00e9', "\xc3\xa9"},
      {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {U'\u20ac', "\xe2\x82\xac"},
      {0xD7FF, "\xed\x9f\xbf"},
      {0xD800, "\xef\xbf\xbd"},
      {0xDBFF, "\xef\xbf\xbd"},
      {0xDC00, "\xef\xbf\xbd"},
      {0xDFFF, "\xef\xbf\xbd"},
      {0xE000, "\xee\x80\x80"},
      {0xFFFF, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {U'\U0001F600', "\xf0\x9f\x98\x80"},
      {U'\U0010FFFF', "\xf4\x8f\xbf\xbf"},
      {0x110000, "\xef\xbf\xbd"},
      {0xFFFFFFFF, "\xef\xbf\xbd"},
  };
  for (const Case& c : cases) {
    // The trace names the code point, because the bytes expected may be unprintable.
    SCOPED_TRACE(unicodeOf(c.code));
    EXPECT_EQ(utf8Of(c.code), c.utf8);
  }
}

// Unlike utf8Of, unicodeOf replaces nothing: 0xD800 and 0x110000 are written as they are, so a
// message can name a code that is no character. Shorter codes are padded with zeros to four
// digits, as 0x7F to U+007F, and longer ones are not cut.
TEST(ByteNotation, WritesACodePointWithFourHexDigitsOrMore) {
  struct Case {
    char32_t code;
    const char* written;
  };
  const Case cases[] = {
      {0, "U+0000"},          {0x7F, "U+007F"},       {0x800, "U+0800"},
      {0xD800, "U+D800"},     {0xFFFF, "U+FFFF"},     {0x10000, "U+10000"},
      {0x10FFFF, "U+10FFFF"}, {0x110000, "U+110000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(unicodeOf(c.code), c.written);
  }
}

// A report of Alt+a, whose a came after a pause.
Report altA() {
  Report report;
  report.key = "Alt+a";
  report.bytes = {0x1b, 0x61};
  report.notation = "ESC a";
  // The 1 is an index into bytes, the byte that the pause came before: here 0x61. The 12.34 ms has
  // one decimal more than the reports show, so that both must round it to 12.3.
  report.pauses = {{1, 12.34}};
  report.steps = {"First: 1B is Escape", "Escape: a: Alt"};
  report.value = 97;
  report.exitStatus = 97;
  report.statusCommand = "echo $?";
  return report;
}

TEST(KeysReport, ShowsAKeyItsPausesStepsAndValue) {
  EXPECT_EQ(plainReport(altA()),
            "Alt+a: 1b 61  ESC a\n"
            "  61 came after a pause of 12.3 ms\n"
            "  First: 1B is Escape\n"
            "  Escape: a: Alt\n"
            "  value 97: echo $? shows 97\n");
  // The whole line is compared, so the order of the fields counts as well as their values. Bytes
  // are decimal here, 0x1b as 27, beside the same bytes in hex. The key is also the first of its
  // own readings, and statusCommand appears in the plain report alone.
  EXPECT_EQ(
      jsonReport(altA()),
      "{\"key\":\"Alt+a\",\"readings\":[{\"key\":\"Alt+a\",\"where\":null}],"
      "\"bytes\":[27,97],\"hex\":\"1b 61\","
      "\"notation\":\"ESC a\",\"pauses\":[{\"before\":1,\"ms\":12.3}],"
      "\"after_ctrl_d\":false,\"steps\":[\"First: 1B is "
      "Escape\",\"Escape: a: Alt\"],"
      "\"value\":97,\"exit_status\":97}\n");
}

// The value is left unset, and that alone makes this no key press: the plain report ends with the
// wait going on, and JSON writes null for both the value and the exit status.
TEST(KeysReport, ShowsWhatIsNoKeyPressWithANullValue) {
  // The release of \, whose name JSON writes with its backslash doubled.
  Report report;
  // ESC [ 92 ; 1 : 3 u in kitty's encoding: 92 is the code of the backslash and the 3 after the
  // colon is the event type, a release.
  report.key = "\\ released";
  report.bytes = {0x1b, 0x5b, 0x39, 0x32, 0x3b, 0x31, 0x3a, 0x33, 0x75};
  report.notation = "ESC [ 9 2 ; 1 : 3 u";
  report.steps = {"event type 3: a release, no key press"};
  EXPECT_EQ(plainReport(report),
            "\\ released: 1b 5b 39 32 3b 31 3a 33 75  ESC [ 9 2 ; 1 : 3 u\n"
            "  event type 3: a release, no key press\n"
            "  no key press: the wait goes on\n");
  EXPECT_EQ(
      jsonReport(report),
      "{\"key\":\"\\\\ released\",\"readings\":[{\"key\":\"\\\\ "
      "released\",\"where\":null}],\"bytes\":[27,91,57,50,59,49,58,51,117],"
      "\"hex\":\"1b 5b 39 32 3b 31 3a 33 75\","
      "\"notation\":\"ESC [ 9 2 ; 1 : 3 u\",\"pauses\":[],"
      "\"after_ctrl_d\":false,\"steps\":[\"event type 3: a release, no "
      "key press\"],\"value\":null,\"exit_status\":null}\n");
}

TEST(KeysReport, ShowsAConsoleKeyEventAndTheLastKey) {
  Report report;
  report.key = "Ctrl+d";
  // With an event set and no bytes, the event takes the place of the bytes in the plain head. In
  // JSON, bytes stays as an empty array, event follows it, and hex, notation and pauses are left
  // out. The control keys 0x0128 are 0x0100 + 0x0020 + 0x0008: enhanced key, Num Lock and left
  // Ctrl, named from the lowest bit up.
  report.event = ConsoleEvent{true, 0x44, 0x20, 0x04, 0x0128, 2};
  report.steps = {"U+0004: its code"};
  report.value = 4;
  report.exitStatus = 4;
  report.statusCommand = "echo %ERRORLEVEL%";
  report.last = true;
  // The plain report writes the event's codes in hex without a prefix, so virtual key 44 is 0x44,
  // which JSON gives as 68. The repeat count is decimal in both.
  EXPECT_EQ(
      plainReport(report),
      "Ctrl+d: down: virtual key 44, scan code 20, character U+0004, control "
      "keys 0128 (left Ctrl, Num Lock, enhanced key), repeat 2\n"
      "  U+0004: its code\n"
      "  value 4: echo %ERRORLEVEL% shows 4\n"
      "  Ctrl+D: the end\n");
  // Nothing here comes from last: the end's line is in the plain report only.
  EXPECT_EQ(jsonReport(report),
            "{\"key\":\"Ctrl+d\",\"readings\":[{\"key\":\"Ctrl+d\","
            "\"where\":null}],\"bytes\":[],\"event\":{\"down\":true,"
            "\"virtual_key\":68,\"scan_code\":32,\"character\":4,"
            "\"control_keys\":296,\"repeat\":2},\"after_ctrl_d\":false,"
            "\"steps\":[\"U+0004: its code\"],\"value\":4,"
            "\"exit_status\":4}\n");
}

// A negative value is the byte's code less 256: 233 - 256 = -23 and 255 - 256 = -1. The line then
// gives the code in decimal and in hex, which explains why the shell shows 233 and not -23.
TEST(KeysReport, ShowsOnlyANegativeValueAsACodeInASignedByte) {
  struct Case {
    const char* key;
    std::vector<unsigned char> bytes;
    const char* notation;
    int value;
    int exitStatus;
    const char* report;
  };
  const Case cases[] = {
      {"\xc3\xa9",
       {0xc3, 0xa9},
       "\xc3\xa9",
       -23,
       233,
       "\xc3\xa9: c3 a9  \xc3\xa9\n"
       "  value -23, the code 233 (E9) as a signed byte: echo $? shows "
       "233\n"},
      {"\xc3\xbf",
       {0xc3, 0xbf},
       "\xc3\xbf",
       -1,
       255,
       "\xc3\xbf: c3 bf  \xc3\xbf\n"
       "  value -1, the code 255 (FF) as a signed byte: echo $? shows "
       "255\n"},
      // A navigation key's 0 is no code in a signed byte.
      {"Up",
       {0x1b, 0x5b, 0x41},
       "ESC [ A",
       0,
       0,
       "Up: 1b 5b 41  ESC [ A\n"
       "  value 0: echo $? shows 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Report report;
    report.key = c.key;
    report.bytes = c.bytes;
    // The report prints this field as it stands and does not derive it from the bytes: the rows
    // for c3 a9 and c3 bf hold the character itself, where notationOf would give \x escapes.
    report.notation = c.notation;
    report.value = c.value;
    report.exitStatus = c.exitStatus;
    report.statusCommand = "echo $?";
    EXPECT_EQ(plainReport(report), c.report);
  }
}

TEST(KeysReport, SaysThatNoProgramReadsWhatCameAfterCtrlD) {
  // Its line once said that the wait goes on; after Ctrl+D there is none.
  Report report;
  report.key = "Ctrl+d released";
  report.bytes = {0x1b, 0x5b, 0x31, 0x30, 0x30, 0x3b, 0x35, 0x3a, 0x33, 0x75};
  report.notation = "ESC [ 1 0 0 ; 5 : 3 u";
  report.steps = {"event type 3: a release, no key press"};
  // This adds a line between the head and the steps, and changes the last line as well: the wait
  // is over, so it must not be said to go on.
  report.afterEnd = true;
  EXPECT_EQ(plainReport(report),
            "Ctrl+d released: 1b 5b 31 30 30 3b 35 3a 33 75  "
            "ESC [ 1 0 0 ; 5 : 3 u\n"
            "  after Ctrl+D, before the protocol is undone: in its encoding, "
            "for no program\n"
            "  event type 3: a release, no key press\n"
            "  no key press, and no program reads it after Ctrl+D\n");
  EXPECT_NE(jsonReport(report).find(",\"after_ctrl_d\":true,"),
            std::string::npos);

  // A key press then is for no program either.
  report.key = "a";
  // The same report is used again, with afterEnd still true. Whatever differs for the new key has
  // to be set anew, or the release's bytes and steps would show under it.
  report.bytes = {0x1b, 0x5b, 0x39, 0x37, 0x75};
  report.notation = "ESC [ 9 7 u";
  report.steps = {"97 is a"};
  report.value = 97;
  report.exitStatus = 97;
  report.statusCommand = "echo $?";
  // The exit status and the command are set, yet the value's line leaves them out: a value that no
  // program reads reaches no shell.
  EXPECT_EQ(plainReport(report),
            "a: 1b 5b 39 37 75  ESC [ 9 7 u\n"
            "  after Ctrl+D, before the protocol is undone: in its encoding, "
            "for no program\n"
            "  97 is a\n"
            "  value 97, but no program reads it after Ctrl+D\n");
}

// The key comes first, then the others in their order, with "or" before the last and commas
// between the rest. A where follows its key's name in the head. An empty one adds nothing there
// and is null in JSON.
TEST(KeysReport, NamesEachKeyThatTheBytesAreInTheHeadAndInJson) {
  struct Case {
    std::vector<OtherKey> others;
    const char* head;
    const char* readings;
  };
  const Case cases[] = {
      {{}, "Ctrl+h: 08  ^H\n", R"([{"key":"Ctrl+h","where":null}])"},
      {{{"Ctrl+Backspace", ""}},
       "Ctrl+h or Ctrl+Backspace: 08  ^H\n",
       R"([{"key":"Ctrl+h","where":null},)"
       R"({"key":"Ctrl+Backspace","where":null}])"},
      {{{"Ctrl+Backspace", ""}, {"Backspace", "where set to send ^H"}},
       "Ctrl+h, Ctrl+Backspace or Backspace where set to send ^H: 08  ^H\n",
       R"([{"key":"Ctrl+h","where":null},)"
       R"({"key":"Ctrl+Backspace","where":null},)"
       R"({"key":"Backspace","where":"where set to send ^H"}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    Report report;
    report.key = "Ctrl+h";
    report.otherKeys = c.others;
    report.bytes = {0x08};
    report.notation = "^H";
    report.value = 8;
    report.exitStatus = 8;
    report.statusCommand = "echo $?";
    EXPECT_EQ(plainReport(report),
              std::string(c.head) + "  value 8: echo $? shows 8\n");
    // The fields on either side are part of the text sought, so this also checks that readings
    // stands directly before bytes.
    EXPECT_NE(jsonReport(report).find(std::string(",\"readings\":") +
                                      c.readings + ",\"bytes\":[8],"),
              std::string::npos)
        << jsonReport(report);
  }
}

TEST(KeysReport, EndsWithWhatTheTerminfoEntryMakesOfTheBytes) {
  // After the value, before the end's line; in JSON, last.
  Report report;
  report.key = "Ctrl+d";
  report.bytes = {0x04};
  report.notation = "^D";
  report.value = 4;
  report.exitStatus = 4;
  report.statusCommand = "echo $?";
  report.last = true;
  // The line and the JSON are two separate fields, each put into its own report as it is. The JSON
  // must already be valid, since it is inserted without quotes or escapes.
  report.terminfoLine = "terminfo: the line";
  report.terminfoJson = R"({"term":"t"})";
  EXPECT_EQ(plainReport(report),
            "Ctrl+d: 04  ^D\n"
            "  value 4: echo $? shows 4\n"
            "  terminfo: the line\n"
            "  Ctrl+D: the end\n");
  const std::string json = jsonReport(report);
  // The tail runs to the end of the line, which proves that terminfo is the last field. If no
  // value were written, find would give npos and substr would throw, failing the test.
  EXPECT_EQ(json.substr(json.find(",\"value\"")),
            R"(,"value":4,"exit_status":4,"terminfo":{"term":"t"}})"
            "\n");

  // No entry read: the field null, and no line.
  report.terminfoLine.clear();
  // The text "null" and an unset terminfoJson differ: the text writes the field as null, while the
  // reports above that never set it have no such field.
  report.terminfoJson = "null";
  EXPECT_EQ(plainReport(report),
            "Ctrl+d: 04  ^D\n"
            "  value 4: echo $? shows 4\n"
            "  Ctrl+D: the end\n");
  EXPECT_NE(jsonReport(report).find(R"("exit_status":4,"terminfo":null})"),
            std::string::npos);

  // What is no key press has the field too: kitty's release of Up.
  report.key = "Up released";
  report.bytes = {0x1b, 0x5b, 0x31, 0x3b, 0x31, 0x3a, 0x33, 0x41};
  report.notation = "ESC [ 1 ; 1 : 3 A";
  // The exit status keeps its 4 from before, yet null is expected for it: JSON goes by whether
  // there is a value, not by the status left in the report.
  report.value.reset();
  report.last = false;
  for (const char* terminfo : {R"({"term":"t"})", "null"}) {
    SCOPED_TRACE(terminfo);
    report.terminfoJson = terminfo;
    EXPECT_NE(jsonReport(report).find(std::string(R"("exit_status":null,)") +
                                      R"("terminfo":)" + terminfo + "}"),
              std::string::npos)
        << jsonReport(report);
  }
}

TEST(KeysReport, WritesAnyTextAsAJsonString) {
  EXPECT_EQ(jsonString("plain"), "\"plain\"");
  EXPECT_EQ(jsonString("\"\\x\\\""), "\"\\\"\\\\x\\\\\\\"\"");
  EXPECT_EQ(jsonString(std::string("\x01\n\x1f", 3)),
            "\"\\u0001\\u000A\\u001F\"");
  // A character beyond ASCII stays in UTF-8, whatever its bytes: none of
  // them is a control code.
  EXPECT_EQ(jsonString("\x7f \xc2\x80 \xdf\xbf \xe0\xa0\x80 \xef\xbf\xbd "
                       "\xf0\x90\x80\x80 \xf4\x8f\xbf\xbf"),
            "\"\x7f \xc2\x80 \xdf\xbf \xe0\xa0\x80 \xef\xbf\xbd "
            "\xf0\x90\x80\x80 \xf4\x8f\xbf\xbf\"");
}

}  // namespace
}  // namespace keys
