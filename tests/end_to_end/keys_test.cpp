// The key inspector on a pseudo-terminal, as a learner runs it: a report of
// each key, plain and in JSON, with keys typed whole, in two writes, and as
// what is no key press, each seen to reach the user whole (its head line, a
// step, its value); its end at Ctrl+D with the terminal as it found it;
// standard output to a pipe, broken, closed or full; a start that fails; no
// terminal at all; and its command line.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "demo_fixture.h"
#include "descriptor_pair.h"
#include "inject_fault.h"
#include "keys.h"
#include "keys_fixture.h"
#include "latin1_locale.h"
#include "pty_session.h"
#include "reads_noted.h"

namespace {

// Another key that the same bytes are, as the report names it.
struct Other {
  const char* key;
  const char* where;  // "" where the name says nowhere
};

// One key as the terminal sends it, and what of its report the test looks
// for: its head line whole (its names, its bytes in hex and in escape
// notation), the words of one of its steps, and its value. The words and
// names of each key are the unit tests' (tests/keys/terminal/), and the
// reports' forms too (tests/keys/report_test.cpp): here a report is seen to
// reach the user whole, plain or in JSON.
struct Key {
  const char* name;  // the test's
  std::string bytes;
  const char* key;  // the inspector's name of it
  std::vector<Other> others;
  // Its bytes in hex, then in escape notation, as the head line shows them.
  std::string shown;
  std::string step;          // the words of one step
  std::optional<int> value;  // none: no key press
};

// A key of every kind, each of the named keys' tables and of the other
// readings' too, and the ending Ctrl+D.
const std::vector<Key>& keys() {
  const char* const console = "on the Linux console's application keypad";
  static const std::vector<Key> table = {
      {"a",
       "a",
       "a",
       {},
       "61  a",
       "First: a is ASCII: the key is that byte",
       97},
      {"A",
       "A",
       "A",
       {},
       "41  A",
       "First: A is ASCII: the key is that byte",
       65},
      {"Enter",
       "\r",
       "Enter",
       {{"Ctrl+m", ""}, {"Ctrl+Enter", ""}, {"Shift+Enter", ""}},
       "0d  ^M",
       "First: 0D is ASCII: the key is that byte",
       13},
      {"Ctrl+C",
       "\x03",
       "Ctrl+c",
       {},
       "03  ^C",
       "First: 03 is ASCII: the key is that byte",
       3},
      {"Ctrl+H",
       "\x08",
       "Ctrl+h",
       {{"Ctrl+Backspace", ""},
        {"Shift+Backspace", ""},
        {"Backspace", "where set to send ^H"}},
       "08  ^H",
       "First: 08 is ASCII: the key is that byte",
       8},
      {"Tab",
       "\t",
       "Tab",
       {{"Ctrl+i", ""}},
       "09  ^I",
       "First: 09 is ASCII: the key is that byte",
       9},
      {"NUL",
       std::string(1, '\0'),
       "Ctrl+Space",
       {{"Ctrl+@", ""}, {"Ctrl+2", ""}},
       "00  ^@",
       "First: 00 is ASCII: the key is that byte",
       0},
      {"1F",
       "\x1f",
       "Ctrl+_",
       {{"Ctrl+7", ""}, {"Ctrl+/", ""}},
       "1f  ^_",
       "First: 1F is ASCII: the key is that byte",
       31},
      {"Backspace",
       "\x7f",
       "Backspace",
       {{"Ctrl+8", ""}, {"Ctrl+?", ""}},
       "7f  DEL",
       "First: 7F is ASCII: the key is that byte",
       127},
      {"Escape",
       "\x1b",
       "Escape",
       {{"Ctrl+[", ""}, {"Ctrl+3", ""}},
       "1b  ESC",
       "Escape: nothing within 30 ms: Escape alone",
       27},
      {"Alt+x",
       "\x1bx",
       "Alt+x",
       {{"Meta+x", ""}},
       "1b 78  ESC x",
       "Escape: x: Alt with the key it starts, read again from First",
       120},
      {"Ctrl+Up",
       "\x1b[1;5A",
       "Ctrl+Up",
       {},
       "1b 5b 31 3b 35 41  ESC [ 1 ; 5 A",
       "modifiers 5: Ctrl",
       0},
      {"rxvt's Ctrl+Up",
       "\x1bOa",
       "Ctrl+Up",
       {},
       "1b 4f 61  ESC O a",
       "a is Up with Ctrl",
       0},
      {"rxvt's Shift+Left",
       "\x1b[d",
       "Shift+Left",
       {},
       "1b 5b 64  ESC [ d",
       "d is Left with Shift",
       0},
      {"the Linux console's keypad 5",
       "\x1b[G",
       "Begin",
       {},
       "1b 5b 47  ESC [ G",
       "Begin is a navigation or function key: 0",
       0},
      {"F1, or the Linux console's Pause",
       "\x1b[P",
       "F1",
       {{"Pause", "on the Linux console"}},
       "1b 5b 50  ESC [ P",
       "F1 is a navigation or function key: 0",
       0},
      {"F4, or KP - on the Linux console",
       "\x1bOS",
       "F4",
       {{"KP -", console}},
       "1b 4f 53  ESC O S",
       "F4 is a navigation or function key: 0",
       0},
      {"F5",
       "\x1b[15~",
       "F5",
       {},
       "1b 5b 31 35 7e  ESC [ 1 5 ~",
       "F5 is a navigation or function key: 0",
       0},
      {"Home, or Find",
       "\x1b[1~",
       "Home",
       {{"Find", ""}},
       "1b 5b 31 7e  ESC [ 1 ~",
       "Home is a navigation or function key: 0",
       0},
      {"Delete",
       "\x1b[3~",
       "Delete",
       {},
       "1b 5b 33 7e  ESC [ 3 ~",
       "Delete is a navigation or function key: 0",
       0},
      {"Page Up",
       "\x1b[5~",
       "Page Up",
       {},
       "1b 5b 35 7e  ESC [ 5 ~",
       "Page Up is a navigation or function key: 0",
       0},
      {"Shift+Tab",
       "\x1b[Z",
       "Shift+Tab",
       {},
       "1b 5b 5a  ESC [ Z",
       "Z is Shift+Tab: Tab",
       9},
      {"keypad 7 in application mode",
       "\x1bOw",
       "KP 7",
       {},
       "1b 4f 77  ESC O w",
       "w less 40 hex is the keypad's 7",
       55},
      {"keypad 0 in application mode",
       "\x1bOp",
       "KP 0",
       {},
       "1b 4f 70  ESC O p",
       "p less 40 hex is the keypad's 0",
       48},
      {"KP comma, or KP + on the Linux console",
       "\x1bOl",
       "KP ,",
       {{"KP +", console}},
       "1b 4f 6c  ESC O l",
       "l less 40 hex is the keypad's ,",
       44},
      {"Ctrl+C as CSI u",
       "\x1b[99;5u",
       "Ctrl+c",
       {},
       "1b 5b 39 39 3b 35 75  ESC [ 9 9 ; 5 u",
       "Ctrl makes c 3",
       3},
      {"Ctrl+C through modifyOtherKeys",
       "\x1b[27;5;99~",
       "Ctrl+c",
       {},
       "1b 5b 32 37 3b 35 3b 39 39 7e  ESC [ 2 7 ; 5 ; 9 9 ~",
       "modifyOtherKeys: 99 is c",
       3},
      {"a sequence cut short",
       "\x1b[1",
       "a sequence cut short",
       {},
       "1b 5b 31  ESC [ 1",
       "CSI: nothing within 30 ms: cut short, 0",
       0},
      {"a sequence that names no key",
       "\x1b[99~",
       "an unknown key, ESC [ 99 ~",
       {},
       "1b 5b 39 39 7e  ESC [ 9 9 ~",
       "a key this program does not know: 0",
       0},
      {"e grave in UTF-8",
       "\xc3\xa8",
       "\xc3\xa8",
       {},
       "c3 a8  \xc3\xa8",
       "UTF-8: A8 ends U+00E8",
       -24},
      {"e acute in UTF-8",
       "\xc3\xa9",
       "\xc3\xa9",
       {},
       "c3 a9  \xc3\xa9",
       "UTF-8: A9 ends U+00E9",
       -23},
      {"Alt with e acute",
       "\x1b\xc3\xa9",
       "Alt+\xc3\xa9",
       {{"Meta+\xc3\xa9", ""}},
       "1b c3 a9  ESC \xc3\xa9",
       "Escape: C3: Alt with the key it starts, read again from First",
       -23},
      {"the euro sign",
       "\xe2\x82\xac",
       "\xe2\x82\xac",
       {},
       "e2 82 ac  \xe2\x82\xac",
       "U+20AC is past U+00FF: ?",
       63},
      // UTF-8's bounds: the last of two bytes, the first of three and of
      // four, the last code point; and what names a surrogate's code, or
      // one past U+10FFFF, as kitty's protocol may send it: U+FFFD, the
      // replacement character.
      {"U+07FF",
       "\xdf\xbf",
       "\xdf\xbf",
       {},
       "df bf  \xdf\xbf",
       "UTF-8: BF ends U+07FF",
       63},
      {"U+0800",
       "\xe0\xa0\x80",
       "\xe0\xa0\x80",
       {},
       "e0 a0 80  \xe0\xa0\x80",
       "UTF-8: 80 ends U+0800",
       63},
      {"U+10000",
       "\xf0\x90\x80\x80",
       "\xf0\x90\x80\x80",
       {},
       "f0 90 80 80  \xf0\x90\x80\x80",
       "UTF-8: 80 ends U+10000",
       63},
      {"U+10FFFF",
       "\xf4\x8f\xbf\xbf",
       "\xf4\x8f\xbf\xbf",
       {},
       "f4 8f bf bf  \xf4\x8f\xbf\xbf",
       "UTF-8: BF ends U+10FFFF",
       63},
      {"a surrogate's code as CSI u",
       "\x1b[55296u",
       "\xef\xbf\xbd",
       {},
       "1b 5b 35 35 32 39 36 75  ESC [ 5 5 2 9 6 u",
       "55296 is U+D800",
       63},
      {"a code past U+10FFFF as CSI u",
       "\x1b[1114112u",
       "\xef\xbf\xbd",
       {},
       "1b 5b 31 31 31 34 31 31 32 75  ESC [ 1 1 1 4 1 1 2 u",
       "U+110000 is past U+10FFFF: 0",
       0},
      {"Ctrl+D",
       "\x04",
       "Ctrl+d",
       {},
       "04  ^D",
       "First: 04 is ASCII: the key is that byte",
       4},
  };
  return table;
}

// The row of keys() of that name.
const Key& keyNamed(const std::string& name) {
  for (const Key& key : keys()) {
    if (name == key.name) {
      return key;
    }
  }
  ADD_FAILURE() << "no key " << name;
  return keys().back();
}

const Key& ctrlD() { return keyNamed("Ctrl+D"); }

// The plain report's head line of `key`, less its newline.
std::string headOf(const Key& key) {
  std::string names = key.key;
  for (std::size_t i = 0; i < key.others.size(); ++i) {
    const Other& other = key.others[i];
    names += std::string(i + 1 == key.others.size() ? " or " : ", ") +
             other.key + (*other.where != '\0' ? " " : "") + other.where;
  }
  return names + ": " + key.shown;
}

// The plain report's line in the value's place where there is none, and
// the line after Ctrl+D's value.
const std::string kNoKeyPress = "  no key press: the wait goes on";
const std::string kTheEnd = "  Ctrl+D: the end";

// The end of `key`'s plain report, as the terminal shows it, by which a
// test knows that the report has come whole.
std::string lastLineOf(const Key& key) {
  if (!key.value) {
    return kNoKeyPress + "\r\n";
  }
  return key.value == 4
             ? kTheEnd + "\r\n"
             : ": echo $? shows " + std::to_string(*key.value & 0xFF) + "\r\n";
}

// Expects the plain report of `key` at `at` in `output`, as the terminal
// shows it: its head line, then indented lines, among them its one step,
// the last its value's (with Ctrl+D's end after it). Returns where the
// report ends.
std::size_t expectPlainAt(const std::string& output, std::size_t at,
                          const Key& key) {
  SCOPED_TRACE(key.name);
  std::vector<std::string> lines;
  std::size_t end = at;
  for (std::size_t lineEnd = output.find("\r\n", end);
       lineEnd != std::string::npos; lineEnd = output.find("\r\n", end)) {
    const std::string line = output.substr(end, lineEnd - end);
    if (!lines.empty() && line.rfind("  ", 0) != 0) {
      break;
    }
    lines.push_back(line);
    end = lineEnd + 2;
  }
  if (lines.size() < 2) {
    ADD_FAILURE() << "no report at " << at << " of: " << output;
    return end;
  }
  EXPECT_EQ(lines.front(), headOf(key));
  EXPECT_NE(std::find(lines.begin() + 1, lines.end(), "  " + key.step),
            lines.end())
      << "not among its steps: " << key.step;
  const bool last = key.value == 4;
  const std::string& valueLine = lines.at(lines.size() - (last ? 2 : 1));
  if (key.value) {
    const std::string value = "  value " + std::to_string(*key.value);
    const std::string shows =
        ": echo $? shows " + std::to_string(*key.value & 0xFF);
    EXPECT_EQ(valueLine.rfind(value, 0), 0U) << valueLine;
    EXPECT_TRUE(valueLine.size() >= shows.size() &&
                valueLine.compare(valueLine.size() - shows.size(), shows.size(),
                                  shows) == 0)
        << valueLine;
  } else {
    EXPECT_EQ(valueLine, kNoKeyPress);
  }
  if (last) {
    EXPECT_EQ(lines.back(), kTheEnd);
  }
  return end;
}

// `text` as JSON writes it: a backslash doubled.
std::string quoted(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    // The backslash is the only character escaped, which is enough for texts with no double quote
    // and no control character, as in the table. UTF-8 bytes go through unchanged. An entry with a
    // quote in it would need more here.
    json += c == '\\' ? std::string("\\\\") : std::string(1, c);
  }
  return json + "\"";
}

// Expects `line`, less its line end, to be `key`'s JSON report: its fields
// in their order, with its name, its readings, its bytes, its one step
// among its steps, and its value.
void expectJson(const std::string& line, const Key& key) {
  SCOPED_TRACE(key.name);
  std::string bytes;
  for (const char c : key.bytes) {
    bytes += (bytes.empty() ? "" : ",") +
             std::to_string(static_cast<unsigned char>(c));
  }
  std::string readings = "{\"key\":" + quoted(key.key) + ",\"where\":null}";
  for (const Other& other : key.others) {
    readings += ",{\"key\":" + quoted(other.key) + ",\"where\":" +
                (*other.where != '\0' ? quoted(other.where) : "null") + "}";
  }
  const std::size_t apart = key.shown.find("  ");
  const std::string start =
      "{\"key\":" + quoted(key.key) + ",\"readings\":[" + readings +
      "],\"bytes\":[" + bytes +
      "],\"hex\":" + quoted(key.shown.substr(0, apart)) +
      ",\"notation\":" + quoted(key.shown.substr(apart + 2)) +
      R"(,"pauses":[],"after_ctrl_d":false,"steps":[)";
  const std::string value =
      key.value ? std::to_string(*key.value) : std::string("null");
  const std::string status =
      key.value ? std::to_string(*key.value & 0xFF) : std::string("null");
  const std::string end = "],\"value\":" + value +
                          ",\"exit_status\":" + status + ",\"terminfo\":null}";
  ASSERT_GE(line.size(), start.size() + end.size()) << line;
  EXPECT_EQ(line.substr(0, start.size()), start);
  EXPECT_EQ(line.substr(line.size() - end.size()), end);
  const std::string steps =
      line.substr(start.size(), line.size() - start.size() - end.size());
  EXPECT_NE(("," + steps + ",").find("," + quoted(key.step) + ","),
            std::string::npos)
      << "not among its steps: " << steps;
}

// Whether the report of `key` from `at` on has come whole.
bool reportCame(const std::string& output, std::size_t at, const Key& key,
                bool json) {
  return output.find(json ? std::string("}\r\n") : lastLineOf(key), at) !=
         std::string::npos;
}

// Expects the report of `key` at `at` in `output`, plain or in JSON.
// Returns where it ends.
std::size_t expectReportAt(const std::string& output, std::size_t at,
                           const Key& key, bool json) {
  if (!json) {
    return expectPlainAt(output, at, key);
  }
  const std::size_t lineEnd = output.find("\r\n", at);
  if (lineEnd == std::string::npos) {
    ADD_FAILURE() << "no report at " << at << " of: " << output;
    return output.size();
  }
  expectJson(output.substr(at, lineEnd - at), key);
  return lineEnd + 2;
}

// Expects the reports of `reported`, in their order, to be all that
// `output` holds from `at` on.
void expectReportsFrom(const std::string& output, std::size_t at,
                       const std::vector<Key>& reported, bool json = false) {
  for (const Key& key : reported) {
    at = expectReportAt(output, at, key, json);
  }
  EXPECT_EQ(output.substr(std::min(at, output.size())), "")
      << "more than the reports";
}

// The JSON object before the first report, where TERM is not set.
const std::string kNoEntryJson =
    R"({"terminfo":{"term":null,"found":false,"description":null,)"
    R"("why":"unset"}})"
    "\n";

TEST_F(Keys, ReportsEachKeyPlainOrInJsonAndEndsAtCtrlD) {
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "JSON" : "plain");
    startWaiting(json ? std::vector<std::string>{"--json"}
                      : std::vector<std::string>{});
    const std::string before =
        hint("legacy") + (json ? onScreen(kNoEntryJson) : "");
    ASSERT_TRUE(session_->readUntil(before, deadlineIn()))
        << "shown: " << session_->output();
    std::size_t seen = before.size();
    ASSERT_EQ(session_->output(), before);
    for (const Key& key : keys()) {
      SCOPED_TRACE(key.name);
      session_->type(key.bytes);
      ASSERT_TRUE(session_->readUntil(
          [&](const std::string& output) {
            return reportCame(output, seen, key, json);
          },
          deadlineIn()))
          << "shown: " << session_->output().substr(seen);
      seen = expectReportAt(session_->output(), seen, key, json);
    }
    const std::optional<int> status = session_->waitForExit(deadlineIn());
    ASSERT_TRUE(status.has_value()) << "the inspector did not end";
    expectExitStatus(*status, 0);
    EXPECT_EQ(session_->output().size(), seen) << "more after Ctrl+D";
    expectModeAsAtStart();
  }
}

TEST_F(Keys, NamesAndWritesInALatin1TerminalsOwnCharacterSet) {
  // E9 alone is e acute there, and the plain report goes out in Latin-1,
  // ? for what it lacks; JSON stays UTF-8.
  const Latin1Locale locale;
  if (!locale.made()) {
    GTEST_SKIP() << "localedef could not make an ISO-8859-1 locale";
  }
  const std::vector<Key> reported = {
      {"e acute alone, in Latin-1",
       "\xe9",
       "\xe9",
       {},
       "e9  \\xE9",
       "UTF-8: nothing within 30 ms: the key is the byte E9, \xe9 in "
       "ISO-8859-1, signed",
       -23},
      {"the euro sign, which Latin-1 lacks",
       "\xe2\x82\xac",
       "?",
       {},
       "e2 82 ac  ?",
       "U+20AC is past U+00FF: ?",
       63},
      ctrlD()};
  startWaiting({}, locale.inChild());
  for (const Key& key : reported) {
    session_->type(key.bytes);
    ASSERT_TRUE(session_->readUntil(
        [&key](const std::string& output) {
          return reportCame(output, 0, key, false);
        },
        deadlineIn()))
        << "shown: " << session_->output();
  }
  ASSERT_TRUE(session_->waitForExit(deadlineIn()).has_value());
  expectReportsFrom(session_->output(), hint("legacy").size(), reported);

  startWaiting({"--json"}, locale.inChild());
  session_->type("\xe9");
  ASSERT_TRUE(session_->readUntil(
      "{\"key\":\"\xc3\xa9\",\"readings\":[{\"key\":\"\xc3\xa9\"",
      deadlineIn()))
      << "shown: " << session_->output();
  expectExitStatus(endedStatus(), 0);
  expectModeAsAtStart();
}

// The JSON reports' values so far, null for what is no key press.
std::vector<std::string> valuesIn(const std::string& output) {
  std::vector<std::string> values;
  const std::string field = ",\"value\":";
  for (std::size_t at = output.find(field); at != std::string::npos;
       at = output.find(field, at + 1)) {
    const std::size_t start = at + field.size();
    values.push_back(output.substr(start, output.find(',', start) - start));
  }
  return values;
}

TEST(DemoAndInspector, GiveEachKeyTheSameValue) {
  // The demo started once for each key, the inspector once over them all:
  // each key's value is the same in both, the inspector's words and all.
  std::vector<TypedKey> typed = typedKeys();
  typed.insert(typed.end(), {{"rxvt's Ctrl+Up", "\x1bOa", 0},
                             {"rxvt's Shift+Left", "\x1b[d", 0},
                             {"the Linux console's keypad 5", "\x1b[G", 0},
                             {"F1, or the Linux console's Pause", "\x1b[P", 0},
                             {"F4, or KP -", "\x1bOS", 0},
                             {"Ctrl+h, or Ctrl+Backspace", "\x08", 8},
                             {"an unknown key", "\x1b[99~", 0}});
  PtySession inspector(keysCommand({"--json"}), [] { unsetenv("TERM"); });
  ASSERT_TRUE(inspector.readUntil(onScreen(kNoEntryJson), deadlineIn()));
  ASSERT_TRUE(inspector.waitForKeyMode(deadlineIn()));
  std::size_t reports = 0;
  for (const TypedKey& key : typed) {
    SCOPED_TRACE(key.name);
    PtySession demo(demoCommand());
    ASSERT_TRUE(demo.readUntil(kScreen, deadlineIn()));
    ASSERT_TRUE(demo.waitForKeyMode(deadlineIn()));
    demo.type(key.bytes);
    const std::optional<int> status = demo.waitForExit(deadlineIn());
    ASSERT_TRUE(status.has_value()) << "the demo did not end";

    inspector.type(key.bytes);
    ASSERT_TRUE(inspector.readUntil(
        [&reports](const std::string& output) {
          const std::vector<std::string> values = valuesIn(output);
          return values.size() > reports && values.back() != "null";
        },
        deadlineIn()))
        << "shown: " << inspector.output();
    const std::vector<std::string> values = valuesIn(inspector.output());
    reports = values.size();
    const int value = std::atoi(values.back().c_str());
    expectExitStatus(*status, value & 0xFF);
    EXPECT_EQ(value, key.value);
  }
  inspector.type("\x04");
  const std::optional<int> ended = inspector.waitForExit(deadlineIn());
  ASSERT_TRUE(ended.has_value()) << "the inspector did not end";
  expectExitStatus(*ended, 0);
}

TEST_F(Keys, ReportsWhatIsNoKeyPressAndWhyAndEndsAtCtrlDInAnyForm) {
  // As kitty sends them with every flag of its protocol: Shift alone, a key
  // with Shift, its release, Caps Lock alone; then Ctrl+D as CSI u.
  const std::vector<Key> reported = {
      {"Shift alone",
       "\x1b[57441u",
       "Left Shift",
       {},
       "1b 5b 35 37 34 34 31 75  ESC [ 5 7 4 4 1 u",
       "57441 is Left Shift alone: no key press",
       std::nullopt},
      {"Shift+a",
       "\x1b[97:65;2;65u",
       "Shift+a",
       {},
       "1b 5b 39 37 3a 36 35 3b 32 3b 36 35 75  ESC [ 9 7 : 6 5 ; 2 ; 6 5 u",
       "65 is the text it typed: A",
       65},
      {"its release",
       "\x1b[97;2:3u",
       "Shift+a released",
       {},
       "1b 5b 39 37 3b 32 3a 33 75  ESC [ 9 7 ; 2 : 3 u",
       "event type 3: a release, no key press",
       std::nullopt},
      {"Caps Lock alone",
       "\x1b[57358u",
       "Caps Lock",
       {},
       "1b 5b 35 37 33 35 38 75  ESC [ 5 7 3 5 8 u",
       "57358 is Caps Lock alone: no key press",
       std::nullopt},
      {"Ctrl+D as CSI u",
       "\x1b[100;5u",
       "Ctrl+d",
       {},
       "1b 5b 31 30 30 3b 35 75  ESC [ 1 0 0 ; 5 u",
       "Ctrl makes d 4",
       4},
  };
  startWaiting();
  std::string typed;
  for (const Key& key : reported) {
    typed += key.bytes;
  }
  expectExitStatus(endedStatus(typed), 0);
  expectReportsFrom(session_->output(), hint("legacy").size(), reported);
  expectModeAsAtStart();
}

TEST_F(Keys, ReportsEveryByteOfAKeyThatRunsPastThirtyTwo) {
  // kitty's text runs on past the 32 bytes a key may otherwise take.
  startWaiting();
  const std::string sixes(30, '6');
  std::string hex = "1b 5b 39 37 3b 31 3b";
  std::string notation = "ESC [ 9 7 ; 1 ;";
  for (std::size_t i = 0; i < sixes.size(); ++i) {
    hex += " 36";
    notation += " 6";
  }
  const Key longKey = {
      "a with kitty's text past 32 bytes",
      "\x1b[97;1;" + sixes + "5u",
      "a",
      {},
      hex + " 35 75  " + notation + " 5 u",
      "its 32nd byte is in the sequence's third parameter: the "
      "key goes on to its final byte",
      97};
  session_->type(longKey.bytes);
  ASSERT_TRUE(session_->readUntil(
      [&longKey](const std::string& output) {
        return reportCame(output, 0, longKey, false);
      },
      deadlineIn()))
      << "shown: " << session_->output();
  expectExitStatus(endedStatus(), 0);
  expectReportsFrom(session_->output(), hint("legacy").size(),
                    {longKey, ctrlD()});
}

TEST_F(Keys, ReportsEscapeAloneAndTheKeyAfterItApart) {
  // The a comes once Escape's report is out, so well after the wait.
  startWaiting();
  session_->type("\x1b");
  ASSERT_TRUE(session_->readUntil("Escape alone", deadlineIn()));
  session_->type("a");
  ASSERT_TRUE(session_->readUntil("shows 97", deadlineIn()));
  expectExitStatus(endedStatus(), 0);
  expectReportsFrom(session_->output(), hint("legacy").size(),
                    {keyNamed("Escape"), keyNamed("a"), ctrlD()});
}

TEST_F(Keys, ShowsThePauseBeforeAByteThatCameInASecondWrite) {
  // Once the inspector has read the first write, the second comes after a
  // pause, the typist's. A run shows the pause where the inspector was
  // waiting for the second write by then, and it came within the 30 ms
  // wait. Where the inspector was still busy, it shows one key and no
  // pause, and the next run pauses longer; where the write came too late,
  // two keys. A machine that shows neither in any run is too loaded to
  // show anything here (as in the demo's test of two writes).
  constexpr int kRuns = 10;
  constexpr auto kLongestPause = std::chrono::milliseconds(20);
  struct Case {
    const char* first;
    const char* second;
    std::string pausedAt;  // the byte after the pause, in hex
    Key key;
  };
  const Case cases[] = {
      {"\x1b",
       "a",
       "61",
       {"Alt+a",
        "\x1b"
        "a",
        "Alt+a",
        {{"Meta+a", ""}},
        "1b 61  ESC a",
        "Escape: a: Alt with the key it starts, read again from First",
        97}},
      {"\xc3", "\xa8", "a8", keyNamed("e grave in UTF-8")},
  };
  std::string shownNothing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.name);
    auto pause = std::chrono::milliseconds(5);
    bool shown = false;
    for (int run = 0; run < kRuns && !shown; ++run) {
      ReadsNoted reads;
      startWaiting({}, reads.inChild());
      session_->type(c.first);
      ASSERT_TRUE(reads.waitForRead(std::strlen(c.first)))
          << "the first write was not read";
      std::this_thread::sleep_for(pause);
      session_->type(c.second);
      expectExitStatus(endedStatus(), 0);
      const std::string output = session_->output();
      const std::string head = onScreen(headOf(c.key) + "\n");
      const std::string pauseLine =
          head + onScreen("  " + c.pausedAt + " came after a pause of ");
      const std::size_t at = output.find(pauseLine);
      if (at == std::string::npos) {
        if (output.find(head) != std::string::npos) {
          pause = std::min(pause * 2, kLongestPause);  // it was still busy
        }
        continue;
      }
      const std::size_t number = at + pauseLine.size();
      const std::size_t end = output.find(" ms\r\n", number);
      ASSERT_NE(end, std::string::npos) << "shown: " << output;
      const double waited =
          std::atof(output.substr(number, end - number).c_str());
      EXPECT_GE(waited, 0.0);
      EXPECT_LT(waited, 30.0);
      expectReportsFrom(output, at, {c.key, ctrlD()});
      shown = true;
    }
    if (!shown) {
      shownNothing += std::string(" ") + c.key.name;
    }
  }
  if (!shownNothing.empty()) {
    GTEST_SKIP() << "no run showed the pause for" << shownNothing;
  }
}

TEST_F(Keys, LeavesWhatComesAfterCtrlDForTheNextProgram) {
  startWaiting();
  const int terminal = session_->openTerminal();
  ASSERT_GE(terminal, 0);
  expectExitStatus(endedStatus("\x04\x1b[Ab"), 0);
  // With the terminal held open here too, its last output is read until it
  // has come.
  EXPECT_TRUE(session_->readUntil(
      [](const std::string& output) {
        return reportCame(output, 0, ctrlD(), false);
      },
      deadlineIn()));
  expectReportsFrom(session_->output(), hint("legacy").size(), {ctrlD()});
  expectModeAsAtStart();
  EXPECT_EQ(pendingInput(terminal, 4, deadlineIn()), "\x1b[Ab");
}

TEST_F(Keys, PutsBackAnyModeItFindsAtCtrlD) {
  struct Case {
    const char* name;
    // What is changed in the terminal's mode for the inspector to find. Each case touches flags
    // that a key mode has reason to change itself, where putting back a usual mode instead of the
    // found one would show.
    PtySession::ModeChange change;
  };
  const Case cases[] = {
      {"raw", [](termios& mode) { cfmakeraw(&mode); }},
      {"-icrnl", [](termios& mode) { mode.c_iflag &= ~ICRNL; }},
      {"ixon ixoff ixany",
       [](termios& mode) { mode.c_iflag |= IXON | IXOFF | IXANY; }},
      {"istrip -isig", [](termios& mode) {
         // ISTRIP clears the top bit of each input byte: C3 A8, the key typed below, would arrive
         // as 43 28, which is "C(". The report of 232 thus shows that the key mode turned it off,
         // and the check of the mode that it is on again.
         mode.c_iflag |= ISTRIP;
         mode.c_lflag &= ~ISIG;
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start({}, {}, c.change);
    // Only the words are waited for, not the line's end: cfmakeraw turns output processing off,
    // and a newline is then not sent as \r\n.
    ASSERT_TRUE(session_->readUntil("Ctrl+D ends.", deadlineIn()));
    // Keys typed before the key mode is on would be taken in under the mode found, with ISTRIP or
    // line editing applied to them.
    ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
    session_->type("\xc3\xa8");
    ASSERT_TRUE(session_->readUntil("shows 232", deadlineIn()))
        << "shown: " << session_->output();
    expectExitStatus(endedStatus(), 0);
    expectModeAsAtStart();
  }
}

TEST_F(Keys, WritesItsReportsToAPipeWhileTheKeysComeFromTheTerminal) {
  DescriptorPair output;
  ASSERT_EQ(pipe(output.ends.data()), 0);
  startWaiting({"--json"}, [&output] {
    dup2(output.ends[1], STDOUT_FILENO);
    output.closeEnd(0);
    output.closeEnd(1);
    redirect(STDIN_FILENO, "/dev/null", O_RDONLY);
  });
  output.closeEnd(1);
  session_->type("a");
  ASSERT_TRUE(readableBy(output.ends[0], deadlineIn()));
  expectExitStatus(endedStatus(), 0);
  EXPECT_EQ(session_->output(), hint("legacy")) << "a report on the terminal";
  EXPECT_EQ(readLine(output.ends[0], deadlineIn()), kNoEntryJson);
  for (const Key& key : {keyNamed("a"), ctrlD()}) {
    const std::string line = readLine(output.ends[0], deadlineIn());
    ASSERT_FALSE(line.empty()) << "no report of " << key.name;
    EXPECT_EQ(line.back(), '\n');
    expectJson(line.substr(0, line.size() - 1), key);
  }
  EXPECT_EQ(readLine(output.ends[0], deadlineIn()), "");
  expectModeAsAtStart();
}

TEST_F(Keys, EndsWithItsTerminalAsFoundWhenStandardOutputBreaks) {
  // Its report of a cannot be written: the inspector says so and ends, the
  // protocol undone and the mode put back, rather than going on unseen. The
  // far side plays kitty, which answers the queries before the ask and
  // after it.
  play(kKitty);
  startWaiting({"--protocol", "kitty"}, [] {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) == 0) {
      close(ends[0]);
      dup2(ends[1], STDOUT_FILENO);
      close(ends[1]);
    }
  });
  ASSERT_TRUE(session_->readUntil("\x1b[>1u", deadlineIn()));
  session_->type("a");
  const std::optional<int> status = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(status.has_value()) << "the inspector did not end";
  expectExitStatus(*status, 1);
  EXPECT_EQ(session_->output(),
            "\x1b[c\x1b[?u\x1b[c\x1b[>1u\x1b[?u\x1b[c" + hint("kitty=1") +
                onScreen("queue-demo-keys: standard output: Broken pipe\n") +
                "\x1b[<u");
  expectModeAsAtStart();
}

TEST_F(Keys, SaysSoAndTouchesNothingWhenStandardOutputIsClosed) {
  // Uses start and not startWaiting, for no hint is to be waited for: the inspector has to end
  // before it comes to that.
  start({"--protocol", "kitty"}, [] { close(STDOUT_FILENO); });
  const std::optional<int> status = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(status.has_value()) << "the inspector did not end";
  expectExitStatus(*status, 1);
  // The message alone: no hint, and no escape sequence, though kitty was asked for on the command
  // line.
  EXPECT_EQ(session_->output(),
            onScreen("queue-demo-keys: standard output is closed\n"));
  expectModeAsAtStart();
}

TEST_F(Keys, EndsWhenTheTerminalGoesAway) {
  // By SIGHUP, as any program on a terminal that goes; where SIGHUP is
  // ignored, its read fails, and it ends with a status of failure.
  startWaiting();
  session_->hangUp();
  std::optional<int> status = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(status.has_value()) << "the inspector did not end";
  ASSERT_TRUE(WIFSIGNALED(*status)) << "wait status " << *status;
  EXPECT_EQ(WTERMSIG(*status), SIGHUP);

  // An ignored signal stays ignored across exec, so the inspector starts with SIGHUP without
  // effect and learns of the hangup from its read.
  startWaiting({}, [] { signal(SIGHUP, SIG_IGN); });
  session_->hangUp();
  status = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(status.has_value()) << "the inspector did not end";
  expectExitStatus(*status, 1);
}

TEST_F(Keys, EndsWithAFailureWhereItsModeCannotBePutBack) {
  // The key mode went on; putting the user's mode back at Ctrl+D fails.
  startWaiting({}, [] { injectFault("tcsetattr:EIO@2"); });
  expectExitStatus(endedStatus(), 1);
  EXPECT_NE(
      session_->output().find(onScreen(
          "queue-demo-keys: the terminal's mode could not be put back\n")),
      std::string::npos)
      << session_->output();
}

TEST_F(Keys, EndsWithStatusOneAndSaysWhyWhereItsStartFails) {
  // Each fault comes before the first key: the inspector says why on
  // standard error and ends with a failure, the mode as it found it, having
  // read no key. Under a protocol, the far side plays kitty: its mode is
  // learned in a key mode of its own (tcsetattr's calls 1 and 2), then the
  // session's goes on (call 3), and asks it again. Each byte of kitty's
  // answers is a read of its own: DA1's, then its flags' and DA1's.
  const std::string learned = "\x1b[?62;c\x1b[?0u\x1b[?62;c";
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string fault;
    const char* said;
  };
  const Case cases[] = {
      {"the key mode cannot be entered",
       {},
       "tcsetattr:EIO@1",
       "the terminal's mode cannot be changed for the keys"},
      {"the key mode of the protocol's queries cannot be entered",
       {"--protocol", "kitty"},
       "tcsetattr:EIO@1",
       "the terminal's mode cannot be changed for the queries"},
      {"the session's key mode cannot be entered, the mode learned",
       {"--protocol", "kitty"},
       "tcsetattr:EIO@3",
       "the terminal's mode cannot be changed for the keys"},
      {"a read error while the protocol's mode is learned",
       {"--protocol", "kitty"},
       "read:EIO@1",
       "the terminal went away"},
      {"a read error while the protocol is confirmed",
       {"--protocol", "kitty"},
       "read:EIO@" + std::to_string(learned.size() + 1),
       "the terminal went away"},
      {"standard output full, at the protocol's object",
       {"--json", "--protocol", "kitty"},
       "fwrite:ENOSPC@1",
       "standard output: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(kKitty);
    const std::string fault = c.fault;
    start(c.arguments, [fault] { injectFault(fault); });
    const std::optional<int> status = session_->waitForExit(deadlineIn());
    ASSERT_TRUE(status.has_value()) << "the inspector did not end";
    expectExitStatus(*status, 1);
    EXPECT_NE(session_->output().find(
                  onScreen("queue-demo-keys: " + std::string(c.said) + "\n")),
              std::string::npos)
        << session_->output();
    expectModeAsAtStart();
  }
}

// Runs the inspector with no terminal, its standard error with its output.
DetachedRun runAlone(const std::vector<std::string>& arguments) {
  // The word after the script becomes the shell's $0, so "$@" starts at the inspector's path, and
  // arguments pass through without being split. exec replaces the shell, which makes the status
  // that comes back the inspector's own.
  std::vector<std::string> command = {"/bin/sh", "-c", "exec \"$@\" 2>&1",
                                      "sh"};
  const std::vector<std::string> program = keysCommand(arguments);
  command.insert(command.end(), program.begin(), program.end());
  return runWithoutTerminal(command, deadlineIn());
}

TEST(KeysWithoutTerminal, SaysSoAndEndsWithAStatusOfItsOwn) {
  // legacy would send no escape sequence in any case; kitty=31 would ask for its flags, so it is
  // the one that shows nothing is sent where there is no terminal.
  for (const char* protocol : {"legacy", "kitty=31"}) {
    SCOPED_TRACE(protocol);
    const DetachedRun run = runAlone({"--protocol", protocol});
    ASSERT_TRUE(run.status.has_value()) << "it did not end: " << run.output;
    // A status apart from 1, for failures while running, and 2, for mistakes on the command line,
    // so that a script can tell a missing terminal from both.
    expectExitStatus(*run.status, 3);
    // rfind with position 0 tests for a beginning. What follows "from: " is left open and shows in
    // the failure message.
    EXPECT_EQ(run.output.rfind("queue-demo-keys: no terminal to read keys "
                               "from: ",
                               0),
              0U)
        << run.output;
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
  }
}

TEST(KeysWithoutTerminal, AnswersHelpAndVersionAndRefusesAMistake) {
  const std::string usage =
      "usage: queue-demo-keys [--json] [--protocol NAME] [--term NAME] "
      "[--probe]\n"
      "       queue-demo-keys -h | --help | --version\n";
  const std::string flags = ": kitty's flags are a number from 0 to 31\n";
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string starts;  // what the output starts with
  };
  const Case cases[] = {
      {{"--help"}, 0, usage + "\nReads keys from the terminal until Ctrl+D"},
      {{"--version"}, 0, "queue-demo-keys 1.0\n"},
      {{"--json", "--version"}, 0, "queue-demo-keys 1.0\n"},
      {{"-h"}, 0, usage + "\nReads keys from the terminal until Ctrl+D"},
      {{"--protocol", "kitty=99"},
       2,
       "queue-demo-keys: no protocol kitty=99" + flags + usage},
      {{"--protocol", "kitty=99999999999999999999"},
       2,
       "queue-demo-keys: no protocol kitty=99999999999999999999" + flags +
           usage},
      {{"--protocol", "vt52"},
       2,
       "queue-demo-keys: no protocol vt52: the names are legacy, "
       "kitty[=FLAGS], modify-other-keys[=LEVEL], keypad\n" +
           usage},
      {{"-x"},
       2,
       "queue-demo-keys: no option -x: the options are --json, --protocol "
       "NAME, --term NAME, --probe, -h or --help, --version\n" +
           usage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const DetachedRun run = runAlone(c.arguments);
    ASSERT_TRUE(run.status.has_value()) << "it did not end: " << run.output;
    expectExitStatus(*run.status, c.status);
    EXPECT_EQ(run.output.substr(0, c.starts.size()), c.starts);
  }
}

TEST(KeysWithoutTerminal, RefusesAMistakeOnStandardErrorAndHelpsOnItsOutput) {
  // A refusal and its usage are for the user, whatever takes the output; the
  // help and the version are the output, as `| less` reads them.
  struct Case {
    const char* argument;
    const char* stream;     // what the test reads of the two
    const char* redirects;  // sh's, to show that one alone
    std::string starts;     // what it starts with; "" for nothing at all
  };
  const Case cases[] = {
      {"-x", "standard error", "2>&1 >/dev/null",
       "queue-demo-keys: no option -x: the options are "},
      {"-x", "standard output", "2>/dev/null", ""},
      {"--help", "standard output", "2>/dev/null", "usage: queue-demo-keys "},
      {"--help", "standard error", "2>&1 >/dev/null", ""},
      {"--version", "standard error", "2>&1 >/dev/null", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.argument) + ", " + c.stream);
    std::vector<std::string> command = {
        "/bin/sh", "-c", std::string("exec \"$@\" ") + c.redirects, "sh"};
    const std::vector<std::string> program = keysCommand({c.argument});
    command.insert(command.end(), program.begin(), program.end());
    const DetachedRun run = runWithoutTerminal(command, deadlineIn());
    ASSERT_TRUE(run.status.has_value()) << "it did not end: " << run.output;
    if (c.starts.empty()) {
      EXPECT_EQ(run.output, "");
    } else {
      EXPECT_EQ(run.output.substr(0, c.starts.size()), c.starts);
    }
  }
}

TEST(KeysWithoutTerminal, FailsWithItsHelpOrVersionWhenStandardOutputIsClosed) {
  for (const char* argument : {"--help", "-h", "--version"}) {
    SCOPED_TRACE(argument);
    // The order of the redirections matters: standard error first becomes a copy of the output the
    // test reads, and then standard output alone is closed. The other way round, there would be
    // nothing left to copy.
    std::vector<std::string> command = {"/bin/sh", "-c", "exec \"$@\" 2>&1 >&-",
                                        "sh"};
    const std::vector<std::string> program = keysCommand({argument});
    command.insert(command.end(), program.begin(), program.end());
    const DetachedRun run = runWithoutTerminal(command, deadlineIn());
    ASSERT_TRUE(run.status.has_value()) << "it did not end: " << run.output;
    // Help that could not be written is a failure: with standard output open, the same arguments
    // end with 0.
    expectExitStatus(*run.status, 1);
  }
}

}  // namespace
