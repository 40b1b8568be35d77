// The reports of the inspector: bytes in hex and escape notation, the plain
// report and the JSON line, for a terminal's key, what is no key press, and
// a console's key event.

#include "report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notation.h"

namespace keys {
namespace {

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

// A report of Alt+a, whose a came after a pause.
Report altA() {
  Report report;
  report.bytes = {0x1b, 0x61};
  report.pauses = {{1, 12.34}};
  report.steps = {"First: 1B is Escape", "Escape: a: Alt"};
  report.value = 97;
  report.exitStatus = 97;
  report.statusCommand = "echo $?";
  return report;
}

TEST(KeysReport, ShowsAKeyItsPausesStepsAndValue) {
  EXPECT_EQ(plainReport(altA()),
            "1b 61  ESC a\n"
            "  61 came after a pause of 12.3 ms\n"
            "  First: 1B is Escape\n"
            "  Escape: a: Alt\n"
            "  value 97: echo $? shows 97\n");
  EXPECT_EQ(jsonReport(altA()),
            "{\"bytes\":[27,97],\"hex\":\"1b 61\",\"notation\":\"ESC a\","
            "\"pauses\":[{\"before\":1,\"ms\":12.3}],"
            "\"steps\":[\"First: 1B is Escape\",\"Escape: a: Alt\"],"
            "\"value\":97,\"exit_status\":97}\n");
}

TEST(KeysReport, ShowsWhatIsNoKeyPressWithANullValue) {
  Report report;
  report.bytes = {0x1b, 0x5b, 0x5c, 0x75};
  report.steps = {"a release"};
  EXPECT_EQ(plainReport(report),
            "1b 5b 5c 75  ESC [ \\ u\n"
            "  a release\n"
            "  no key press: the wait goes on\n");
  EXPECT_EQ(jsonReport(report),
            "{\"bytes\":[27,91,92,117],\"hex\":\"1b 5b 5c 75\","
            "\"notation\":\"ESC [ \\\\ u\",\"pauses\":[],"
            "\"steps\":[\"a release\"],\"value\":null,\"exit_status\":null}\n");
}

TEST(KeysReport, ShowsAConsoleKeyEventAndTheLastKey) {
  Report report;
  report.event = ConsoleEvent{true, 0x44, 0x20, 0x04, 0x0128, 2};
  report.steps = {"U+0004: its code"};
  report.value = 4;
  report.exitStatus = 4;
  report.statusCommand = "echo %ERRORLEVEL%";
  report.last = true;
  EXPECT_EQ(plainReport(report),
            "down: virtual key 44, scan code 20, character U+0004, control "
            "keys 0128 (left Ctrl, Num Lock, enhanced key), repeat 2\n"
            "  U+0004: its code\n"
            "  value 4: echo %ERRORLEVEL% shows 4\n"
            "  Ctrl+D: the end\n");
  EXPECT_EQ(jsonReport(report),
            "{\"bytes\":[],\"event\":{\"down\":true,\"virtual_key\":68,"
            "\"scan_code\":32,\"character\":4,\"control_keys\":296,"
            "\"repeat\":2},\"steps\":[\"U+0004: its code\"],\"value\":4,"
            "\"exit_status\":4}\n");
}

TEST(KeysReport, WritesAnyTextAsAJsonString) {
  EXPECT_EQ(jsonString("plain"), "\"plain\"");
  EXPECT_EQ(jsonString("\"\\x\\\""), "\"\\\"\\\\x\\\\\\\"\"");
  EXPECT_EQ(jsonString(std::string("\x01\n\x1f", 3)),
            "\"\\u0001\\u000A\\u001F\"");
}

}  // namespace
}  // namespace keys
