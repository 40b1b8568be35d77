// The key inspector on a pseudo-terminal, as a learner runs it: a report of
// each key, plain and in JSON, with keys typed whole, in two writes, and as
// what is no key press; its end at Ctrl+D with the terminal as it found it;
// standard output to a pipe, broken or closed; no terminal at all; and its
// command line.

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
#include <filesystem>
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
#include "pty_session.h"
#include "reads_noted.h"

namespace {

// Another key that the same bytes are, as the report names it.
struct Other {
  const char* key;
  const char* where;  // "" where the name says nowhere
};

// One key as the terminal sends it, and what the inspector must make of it.
struct Key {
  const char* name;
  const char* key;  // the inspector's name of it
  std::vector<Other> others;
  std::string bytes;
  const char* hex;
  const char* notation;
  std::vector<std::string> steps;
  int value;
  int status;  // what `echo $?` shows
  // For a negative value, what the inspector says it is.
  const char* signedByte = nullptr;
};

const std::string kEscape = "First: 1B is Escape";
const std::string kCsi = "Escape: [ starts CSI";
const std::string kEveryTerminal =
    ", seen in each X terminal tried; kitty's protocol and xterm's "
    "modifyOtherKeys tell them apart";
const std::string kMeta =
    ", where Meta sends Escape as Alt does (xterm's metaSendsEscape, read in "
    "its manual); kitty's protocol tells them apart";

// A key of every kind, and the ending Ctrl+D.
const std::vector<Key>& keys() {
  static const std::vector<Key> table = {
      {"a",
       "a",
       {},
       "a",
       "61",
       "a",
       {"First: a is ASCII: the key is that byte"},
       97,
       97},
      {"Enter",
       "Enter",
       {{"Ctrl+m", ""}, {"Ctrl+Enter", ""}, {"Shift+Enter", ""}},
       "\r",
       "0d",
       "^M",
       {"First: 0D is ASCII: the key is that byte",
        "also Ctrl+m" + kEveryTerminal, "also Ctrl+Enter" + kEveryTerminal,
        "also Shift+Enter" + kEveryTerminal},
       13,
       13},
      {"Ctrl+C",
       "Ctrl+c",
       {},
       "\x03",
       "03",
       "^C",
       {"First: 03 is ASCII: the key is that byte"},
       3,
       3},
      {"Escape",
       "Escape",
       {{"Ctrl+[", ""}, {"Ctrl+3", ""}},
       "\x1b",
       "1b",
       "ESC",
       {kEscape, "Escape: nothing within 30 ms: Escape alone",
        "also Ctrl+[" + kEveryTerminal, "also Ctrl+3" + kEveryTerminal},
       27,
       27},
      {"Alt+x",
       "Alt+x",
       {{"Meta+x", ""}},
       "\x1bx",
       "1b 78",
       "ESC x",
       {kEscape, "Escape: x: Alt with the key it starts, read again from First",
        "First: x is ASCII: the key is that byte", "also Meta+x" + kMeta},
       120,
       120},
      {"Ctrl+Up",
       "Ctrl+Up",
       {},
       "\x1b[1;5A",
       "1b 5b 31 3b 35 41",
       "ESC [ 1 ; 5 A",
       {kEscape, kCsi, "CSI: parameters 1;5, A ends it", "modifiers 5: Ctrl",
        "Up is a navigation or function key: 0"},
       0,
       0},
      {"F5",
       "F5",
       {},
       "\x1b[15~",
       "1b 5b 31 35 7e",
       "ESC [ 1 5 ~",
       {kEscape, kCsi, "CSI: parameters 15, ~ ends it",
        "F5 is a navigation or function key: 0"},
       0,
       0},
      {"e grave in UTF-8",
       "\xc3\xa8",
       {},
       "\xc3\xa8",
       "c3 a8",
       "\xc3\xa8",
       {"First: C3 leads UTF-8 with 1 continuation", "UTF-8: A8 ends U+00E8",
        "U+00E8 is up to U+00FF: its Latin-1 code"},
       -24,
       232,
       ", the code 232 (E8) as a signed byte"},
      {"the euro sign",
       "\xe2\x82\xac",
       {},
       "\xe2\x82\xac",
       "e2 82 ac",
       "\xe2\x82\xac",
       {"First: E2 leads UTF-8 with 2 continuations", "UTF-8: AC ends U+20AC",
        "U+20AC is past U+00FF: ?"},
       63,
       63},
      {"Ctrl+C as CSI u",
       "Ctrl+c",
       {},
       "\x1b[99;5u",
       "1b 5b 39 39 3b 35 75",
       "ESC [ 9 9 ; 5 u",
       {kEscape, kCsi, "CSI: parameters 99;5, u ends it", "modifiers 5: Ctrl",
        "99 is c", "Ctrl makes c 3"},
       3,
       3},
      {"Ctrl+C through modifyOtherKeys",
       "Ctrl+c",
       {},
       "\x1b[27;5;99~",
       "1b 5b 32 37 3b 35 3b 39 39 7e",
       "ESC [ 2 7 ; 5 ; 9 9 ~",
       {kEscape, kCsi, "CSI: parameters 27;5;99, ~ ends it",
        "modifyOtherKeys: 99 is c", "modifiers 5: Ctrl", "Ctrl makes c 3"},
       3,
       3},
      {"Shift+Tab",
       "Shift+Tab",
       {},
       "\x1b[Z",
       "1b 5b 5a",
       "ESC [ Z",
       {kEscape, kCsi, "CSI: Z ends it", "Z is Shift+Tab: Tab"},
       9,
       9},
      {"keypad 7 in application mode",
       "KP 7",
       {},
       "\x1bOw",
       "1b 4f 77",
       "ESC O w",
       {kEscape, "Escape: O starts SS3", "SS3: w ends it",
        "w less 40 hex is the keypad's 7"},
       55,
       55},
      {"a sequence cut short",
       "a sequence cut short",
       {},
       "\x1b[1",
       "1b 5b 31",
       "ESC [ 1",
       {kEscape, kCsi, "CSI: nothing within 30 ms: cut short, 0"},
       0,
       0},
      {"A",
       "A",
       {},
       "A",
       "41",
       "A",
       {"First: A is ASCII: the key is that byte"},
       65,
       65},
      {"Backspace",
       "Backspace",
       {{"Ctrl+8", ""}, {"Ctrl+?", ""}},
       "\x7f",
       "7f",
       "DEL",
       {"First: 7F is ASCII: the key is that byte",
        "also Ctrl+8" + kEveryTerminal,
        "also Ctrl+?, seen in xterm, kitty, xfce4-terminal, tmux and screen "
        "(urxvt, st, alacritty and mlterm send ?); kitty's protocol and "
        "xterm's modifyOtherKeys tell them apart"},
       127,
       127},
      {"Delete",
       "Delete",
       {},
       "\x1b[3~",
       "1b 5b 33 7e",
       "ESC [ 3 ~",
       {kEscape, kCsi, "CSI: parameters 3, ~ ends it",
        "Delete is a navigation or function key: 0"},
       0,
       0},
      {"Page Up",
       "Page Up",
       {},
       "\x1b[5~",
       "1b 5b 35 7e",
       "ESC [ 5 ~",
       {kEscape, kCsi, "CSI: parameters 5, ~ ends it",
        "Page Up is a navigation or function key: 0"},
       0,
       0},
      {"keypad 0 in application mode",
       "KP 0",
       {},
       "\x1bOp",
       "1b 4f 70",
       "ESC O p",
       {kEscape, "Escape: O starts SS3", "SS3: p ends it",
        "p less 40 hex is the keypad's 0"},
       48,
       48},
      {"e acute in UTF-8",
       "\xc3\xa9",
       {},
       "\xc3\xa9",
       "c3 a9",
       "\xc3\xa9",
       {"First: C3 leads UTF-8 with 1 continuation", "UTF-8: A9 ends U+00E9",
        "U+00E9 is up to U+00FF: its Latin-1 code"},
       -23,
       233,
       ", the code 233 (E9) as a signed byte"},
      {"Alt with e acute",
       "Alt+\xc3\xa9",
       {{"Meta+\xc3\xa9", ""}},
       "\x1b\xc3\xa9",
       "1b c3 a9",
       "ESC \xc3\xa9",
       {kEscape,
        "Escape: C3: Alt with the key it starts, read again from First",
        "First: C3 leads UTF-8 with 1 continuation", "UTF-8: A9 ends U+00E9",
        "U+00E9 is up to U+00FF: its Latin-1 code",
        "also Meta+\xc3\xa9" + kMeta},
       -23,
       233,
       ", the code 233 (E9) as a signed byte"},
      {"a sequence that names no key",
       "an unknown key, ESC [ 99 ~",
       {},
       "\x1b[99~",
       "1b 5b 39 39 7e",
       "ESC [ 9 9 ~",
       {kEscape, kCsi, "CSI: parameters 99, ~ ends it",
        "a key this program does not know: 0"},
       0,
       0},
      // UTF-8's bounds: the last of two bytes, the first of three and of
      // four, the last code point; and what names a surrogate's code, or
      // one past U+10FFFF, as kitty's protocol may send it: U+FFFD, the
      // replacement character.
      {"U+07FF",
       "\xdf\xbf",
       {},
       "\xdf\xbf",
       "df bf",
       "\xdf\xbf",
       {"First: DF leads UTF-8 with 1 continuation", "UTF-8: BF ends U+07FF",
        "U+07FF is past U+00FF: ?"},
       63,
       63},
      {"U+0800",
       "\xe0\xa0\x80",
       {},
       "\xe0\xa0\x80",
       "e0 a0 80",
       "\xe0\xa0\x80",
       {"First: E0 leads UTF-8 with 2 continuations, the first in A0-BF",
        "UTF-8: 80 ends U+0800", "U+0800 is past U+00FF: ?"},
       63,
       63},
      {"U+10000",
       "\xf0\x90\x80\x80",
       {},
       "\xf0\x90\x80\x80",
       "f0 90 80 80",
       "\xf0\x90\x80\x80",
       {"First: F0 leads UTF-8 with 3 continuations, the first in 90-BF",
        "UTF-8: 80 ends U+10000", "U+10000 is past U+00FF: ?"},
       63,
       63},
      {"U+10FFFF",
       "\xf4\x8f\xbf\xbf",
       {},
       "\xf4\x8f\xbf\xbf",
       "f4 8f bf bf",
       "\xf4\x8f\xbf\xbf",
       {"First: F4 leads UTF-8 with 3 continuations, the first in 80-8F",
        "UTF-8: BF ends U+10FFFF", "U+10FFFF is past U+00FF: ?"},
       63,
       63},
      {"a surrogate's code as CSI u",
       "\xef\xbf\xbd",
       {},
       "\x1b[55296u",
       "1b 5b 35 35 32 39 36 75",
       "ESC [ 5 5 2 9 6 u",
       {kEscape, kCsi, "CSI: parameters 55296, u ends it", "55296 is U+D800",
        "U+D800 is past U+00FF: ?"},
       63,
       63},
      {"a code past U+10FFFF as CSI u",
       "\xef\xbf\xbd",
       {},
       "\x1b[1114112u",
       "1b 5b 31 31 31 34 31 31 32 75",
       "ESC [ 1 1 1 4 1 1 2 u",
       {kEscape, kCsi, "CSI: parameters 1114112, u ends it",
        "1114112 is U+110000", "U+110000 is past U+10FFFF: 0"},
       0,
       0},
      {"Ctrl+D",
       "Ctrl+d",
       {},
       "\x04",
       "04",
       "^D",
       {"First: 04 is ASCII: the key is that byte"},
       4,
       4},
  };
  return table;
}

// The names of `key` and of the others that its bytes are, as a list.
std::string namesOf(const Key& key) {
  std::string names = key.key;
  for (std::size_t i = 0; i < key.others.size(); ++i) {
    const Other& other = key.others[i];
    names += std::string(i + 1 == key.others.size() ? " or " : ", ") +
             other.key + (*other.where != '\0' ? " " : "") + other.where;
  }
  return names;
}

// The plain report of `key`, the last one with the end's line.
std::string plainOf(const Key& key) {
  std::string text = namesOf(key) + ": " + key.hex + "  " + key.notation + "\n";
  for (const std::string& step : key.steps) {
    text += "  " + step + "\n";
  }
  text += "  value " + std::to_string(key.value) +
          (key.signedByte != nullptr ? key.signedByte : "") +
          ": echo $? shows " + std::to_string(key.status) + "\n";
  return key.value == 4 ? text + "  Ctrl+D: the end\n" : text;
}

// `text` as JSON writes it: a backslash doubled.
std::string quoted(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    json += c == '\\' ? std::string("\\\\") : std::string(1, c);
  }
  return json + "\"";
}

// The JSON report of `key`.
std::string jsonOf(const Key& key) {
  std::string bytes;
  for (const char c : key.bytes) {
    bytes += (bytes.empty() ? "" : ",") +
             std::to_string(static_cast<unsigned char>(c));
  }
  std::string steps;
  for (const std::string& step : key.steps) {
    steps += (steps.empty() ? "" : ",") + quoted(step);
  }
  std::string readings = "{\"key\":" + quoted(key.key) + ",\"where\":null}";
  for (const Other& other : key.others) {
    readings += ",{\"key\":" + quoted(other.key) + ",\"where\":" +
                (*other.where != '\0' ? quoted(other.where) : "null") + "}";
  }
  return "{\"key\":" + quoted(key.key) + ",\"readings\":[" + readings +
         "],\"bytes\":[" + bytes + "],\"hex\":" + quoted(key.hex) +
         ",\"notation\":" + quoted(key.notation) +
         R"(,"pauses":[],"after_ctrl_d":false,"steps":[)" + steps +
         "],\"value\":" + std::to_string(key.value) +
         ",\"exit_status\":" + std::to_string(key.status) +
         ",\"terminfo\":null}\n";
}

// The JSON object before the first report, where TERM is not set.
const std::string kNoEntryJson =
    R"({"terminfo":{"term":null,"found":false,"description":null,)"
    R"("why":"unset"}})"
    "\n";

TEST_F(Keys, ReportsEachKeyPlainOrInJsonAndEndsAtCtrlD) {
  struct Form {
    const char* name;
    std::vector<std::string> arguments;
    std::string (*report)(const Key&);
    std::string first;  // before the first report
  };
  const Form forms[] = {{"plain", {}, plainOf, ""},
                        {"JSON", {"--json"}, jsonOf, kNoEntryJson}};
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    startWaiting(form.arguments);
    std::string screen = hint("legacy") + onScreen(form.first);
    for (const Key& key : keys()) {
      SCOPED_TRACE(key.name);
      screen += onScreen(form.report(key));
      session_->type(key.bytes);
      ASSERT_TRUE(session_->readUntil(screen, deadlineIn()))
          << "shown: " << session_->output();
    }
    expectExitStatus(endedStatus(), 0);
    EXPECT_EQ(session_->output(), screen);
    expectModeAsAtStart();
  }
}

// Bytes that are more than one key, or that only rxvt or the Linux console
// sends, each as the report names it: its first line, and its readings in
// JSON.
struct Named {
  std::string bytes;
  std::string head;      // the plain report's first line, less its newline
  std::string readings;  // the JSON report's "readings"
};

std::string reading(const std::string& key, const std::string& where = "") {
  return "{\"key\":" + quoted(key) +
         ",\"where\":" + (where.empty() ? "null" : quoted(where)) + "}";
}

const std::vector<Named>& namedKeys() {
  const std::string console = "on the Linux console's application keypad";
  static const std::vector<Named> table = {
      {"\x08",
       "Ctrl+h, Ctrl+Backspace, Shift+Backspace or Backspace where set to "
       "send ^H: 08  ^H",
       reading("Ctrl+h") + "," + reading("Ctrl+Backspace") + "," +
           reading("Shift+Backspace") + "," +
           reading("Backspace", "where set to send ^H")},
      {"\t", "Tab or Ctrl+i: 09  ^I", reading("Tab") + "," + reading("Ctrl+i")},
      {std::string(1, '\0'), "Ctrl+Space, Ctrl+@ or Ctrl+2: 00  ^@",
       reading("Ctrl+Space") + "," + reading("Ctrl+@") + "," +
           reading("Ctrl+2")},
      {"\x1f", "Ctrl+_, Ctrl+7 or Ctrl+/: 1f  ^_",
       reading("Ctrl+_") + "," + reading("Ctrl+7") + "," + reading("Ctrl+/")},
      {"\x1b[P", "F1 or Pause on the Linux console: 1b 5b 50  ESC [ P",
       reading("F1") + "," + reading("Pause", "on the Linux console")},
      {"\x1bOS", "F4 or KP - " + console + ": 1b 4f 53  ESC O S",
       reading("F4") + "," + reading("KP -", console)},
      {"\x1bOl", "KP , or KP + " + console + ": 1b 4f 6c  ESC O l",
       reading("KP ,") + "," + reading("KP +", console)},
      {"\x1b[1~", "Home or Find: 1b 5b 31 7e  ESC [ 1 ~",
       reading("Home") + "," + reading("Find")},
      {"\x1bx", "Alt+x or Meta+x: 1b 78  ESC x",
       reading("Alt+x") + "," + reading("Meta+x")},
      {"\x1bOa", "Ctrl+Up: 1b 4f 61  ESC O a", reading("Ctrl+Up")},
      {"\x1b[d", "Shift+Left: 1b 5b 64  ESC [ d", reading("Shift+Left")},
      {"\x1b[G", "Begin: 1b 5b 47  ESC [ G", reading("Begin")},
      {"\x1b[99~", "an unknown key, ESC [ 99 ~: 1b 5b 39 39 7e  ESC [ 9 9 ~",
       reading("an unknown key, ESC [ 99 ~")},
  };
  return table;
}

TEST_F(Keys, NamesEveryKeyThatTheBytesArePlainAndInJson) {
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "JSON" : "plain");
    startWaiting(json ? std::vector<std::string>{"--json"}
                      : std::vector<std::string>{});
    std::size_t seen = 0;
    for (const Named& named : namedKeys()) {
      SCOPED_TRACE(named.head);
      const std::string expected =
          json ? ",\"readings\":[" + named.readings + "],\"bytes\":["
               : onScreen(named.head + "\n");
      session_->type(named.bytes);
      ASSERT_TRUE(session_->readUntil(
          [&](const std::string& output) {
            return output.find(expected, seen) != std::string::npos;
          },
          deadlineIn()))
          << "shown: " << session_->output().substr(seen);
      seen = session_->output().find(expected, seen) + expected.size();
    }
    expectExitStatus(endedStatus(), 0);
    expectModeAsAtStart();
  }
}

// A locale of ISO-8859-1, made for the test where localedef can make one.
class Latin1Locale {
 public:
  Latin1Locale() {
    std::string dir = (std::filesystem::temp_directory_path() /
                       "queue-demo-keys-locale-XXXXXX")
                          .string();
    if (mkdtemp(dir.data()) == nullptr) {
      return;
    }
    path_ = dir;
    const std::string command = "localedef -i en_US -f ISO-8859-1 '" + dir +
                                "/en_US.ISO-8859-1' >/dev/null 2>&1";
    made_ = std::system(command.c_str()) == 0;
  }
  ~Latin1Locale() {
    if (!path_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(path_, ignored);
    }
  }
  Latin1Locale(const Latin1Locale&) = delete;
  Latin1Locale& operator=(const Latin1Locale&) = delete;

  bool made() const { return made_; }

  // In the child: the locale for every category.
  PtySession::ChildSetup inChild() const {
    const std::string path = path_;
    return [path] {
      setenv("LOCPATH", path.c_str(), 1);
      setenv("LC_ALL", "en_US.ISO-8859-1", 1);
    };
  }

 private:
  std::string path_;
  bool made_ = false;
};

TEST_F(Keys, NamesAndWritesInALatin1TerminalsOwnCharacterSet) {
  // E9 alone is e acute there, and the plain report goes out in Latin-1,
  // ? for what it lacks; JSON stays UTF-8.
  const Latin1Locale locale;
  if (!locale.made()) {
    GTEST_SKIP() << "localedef could not make an ISO-8859-1 locale";
  }
  const std::string eAcute =
      "\xe9: e9  \\xE9\n"
      "  First: E9 leads UTF-8 with 2 continuations\n"
      "  UTF-8: nothing within 30 ms: the key is the byte E9, \xe9 in "
      "ISO-8859-1, signed\n"
      "  value -23, the code 233 (E9) as a signed byte: echo $? shows 233\n";
  const std::string euro =
      "?: e2 82 ac  ?\n"
      "  First: E2 leads UTF-8 with 2 continuations\n"
      "  UTF-8: AC ends U+20AC\n"
      "  U+20AC is past U+00FF: ?\n"
      "  value 63: echo $? shows 63\n";
  startWaiting({}, locale.inChild());
  session_->type("\xe9");
  ASSERT_TRUE(session_->readUntil(onScreen(eAcute), deadlineIn()))
      << "shown: " << session_->output();
  session_->type("\xe2\x82\xac");
  ASSERT_TRUE(session_->readUntil(onScreen(euro), deadlineIn()))
      << "shown: " << session_->output();
  expectExitStatus(endedStatus(), 0);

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
  startWaiting();
  const std::string noKey = "  no key press: the wait goes on\n";
  const std::string expected =
      hint("legacy") +
      onScreen(
          "Left Shift: 1b 5b 35 37 34 34 31 75  ESC [ 5 7 4 4 1 u\n  " +
          kEscape + "\n  " + kCsi +
          "\n  CSI: parameters 57441, u ends it\n"
          "  57441 is Left Shift alone: no key press\n" +
          noKey +
          "Shift+a: 1b 5b 39 37 3a 36 35 3b 32 3b 36 35 75  "
          "ESC [ 9 7 : 6 5 ; 2 ; 6 5 u\n  " +
          kEscape + "\n  " + kCsi +
          "\n  CSI: parameters 97:65;2;65, u ends it\n"
          "  modifiers 2: Shift\n"
          "  65 is the text it typed: A\n"
          "  U+0041 is up to U+00FF: its Latin-1 code\n"
          "  value 65: echo $? shows 65\n"
          "Shift+a released: 1b 5b 39 37 3b 32 3a 33 75  "
          "ESC [ 9 7 ; 2 : 3 u\n  " +
          kEscape + "\n  " + kCsi +
          "\n  CSI: parameters 97;2:3, u ends it\n"
          "  event type 3: a release, no key press\n" +
          noKey + "Caps Lock: 1b 5b 35 37 33 35 38 75  ESC [ 5 7 3 5 8 u\n  " +
          kEscape + "\n  " + kCsi +
          "\n  CSI: parameters 57358, u ends it\n"
          "  57358 is Caps Lock alone: no key press\n" +
          noKey + "Ctrl+d: 1b 5b 31 30 30 3b 35 75  ESC [ 1 0 0 ; 5 u\n  " +
          kEscape + "\n  " + kCsi +
          "\n  CSI: parameters 100;5, u ends it\n"
          "  modifiers 5: Ctrl\n"
          "  100 is d\n"
          "  Ctrl makes d 4\n"
          "  value 4: echo $? shows 4\n"
          "  Ctrl+D: the end\n");
  session_->type("\x1b[57441u\x1b[97:65;2;65u\x1b[97;2:3u\x1b[57358u");
  expectExitStatus(endedStatus("\x1b[100;5u"), 0);
  EXPECT_EQ(session_->output(), expected);
  expectModeAsAtStart();
}

TEST_F(Keys, ReportsEveryByteOfAKeyThatRunsPastThirtyTwo) {
  // kitty's text runs on past the 32 bytes a key may otherwise take.
  startWaiting();
  const std::string sixes(30, '6');
  std::string hex = "a: 1b 5b 39 37 3b 31 3b";
  std::string notation = "ESC [ 9 7 ; 1 ;";
  for (std::size_t i = 0; i < sixes.size(); ++i) {
    hex += " 36";
    notation += " 6";
  }
  session_->type("\x1b[97;1;" + sixes + "5u");
  const std::string report = onScreen(
      hex + " 35 75  " + notation + " 5 u\n  " + kEscape + "\n  " + kCsi +
      "\n  its 32nd byte is in the sequence's third parameter: the key goes "
      "on to its final byte\n"
      "  CSI: parameters 97;1;, u ends it\n"
      "  modifiers 1: none\n"
      "  97 is a\n"
      "  U+0061 is up to U+00FF: its Latin-1 code\n"
      "  value 97: echo $? shows 97\n");
  ASSERT_TRUE(session_->readUntil(report, deadlineIn()))
      << "shown: " << session_->output();
  expectExitStatus(endedStatus(), 0);
  EXPECT_EQ(session_->output(),
            hint("legacy") + report + onScreen(plainOf(keys().back())));
}

TEST_F(Keys, ReportsEscapeAloneAndTheKeyAfterItApart) {
  // The a comes once Escape's report is out, so well after the wait.
  startWaiting();
  session_->type("\x1b");
  ASSERT_TRUE(session_->readUntil("Escape alone", deadlineIn()));
  session_->type("a");
  ASSERT_TRUE(session_->readUntil("shows 97", deadlineIn()));
  expectExitStatus(endedStatus(), 0);
  EXPECT_EQ(session_->output(),
            hint("legacy") +
                onScreen("Escape, Ctrl+[ or Ctrl+3: 1b  ESC\n  " + kEscape +
                         "\n  Escape: nothing within 30 ms: Escape alone\n"
                         "  also Ctrl+[" +
                         kEveryTerminal + "\n  also Ctrl+3" + kEveryTerminal +
                         "\n"
                         "  value 27: echo $? shows 27\n"
                         "a: 61  a\n"
                         "  First: a is ASCII: the key is that byte\n"
                         "  value 97: echo $? shows 97\n" +
                         plainOf(keys().back())));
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
    const char* name;
    const char* first;
    const char* second;
    std::string head;      // the report's first line
    std::string pausedAt;  // the byte after the pause, in hex
    std::string after;     // the report after the pause's line
  };
  const Case cases[] = {
      {"Alt+a", "\x1b", "a", "Alt+a or Meta+a: 1b 61  ESC a", "61",
       "  " + kEscape +
           "\n  Escape: a: Alt with the key it starts, read again from First\n"
           "  First: a is ASCII: the key is that byte\n"
           "  also Meta+a" +
           kMeta + "\n  value 97: echo $? shows 97\n"},
      {"e grave in UTF-8", "\xc3", "\xa8", "\xc3\xa8: c3 a8  \xc3\xa8", "a8",
       "  First: C3 leads UTF-8 with 1 continuation\n"
       "  UTF-8: A8 ends U+00E8\n"
       "  U+00E8 is up to U+00FF: its Latin-1 code\n"
       "  value -24, the code 232 (E8) as a signed byte: echo $? shows 232\n"},
  };
  std::string shownNothing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
      const std::string head = onScreen(c.head + "\n");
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
      EXPECT_EQ(output.substr(end + 5, std::string::npos),
                onScreen(c.after + plainOf(keys().back())));
      shown = true;
    }
    if (!shown) {
      shownNothing += std::string(" ") + c.name;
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
  const std::string expected =
      hint("legacy") + onScreen(plainOf(keys().back()));
  EXPECT_TRUE(session_->readUntil(expected, deadlineIn()));
  EXPECT_EQ(session_->output(), expected);
  expectModeAsAtStart();
  EXPECT_EQ(pendingInput(terminal, 4, deadlineIn()), "\x1b[Ab");
}

TEST_F(Keys, PutsBackAnyModeItFindsAtCtrlD) {
  struct Case {
    const char* name;
    PtySession::ModeChange change;
  };
  const Case cases[] = {
      {"raw", [](termios& mode) { cfmakeraw(&mode); }},
      {"-icrnl", [](termios& mode) { mode.c_iflag &= ~ICRNL; }},
      {"ixon ixoff ixany",
       [](termios& mode) { mode.c_iflag |= IXON | IXOFF | IXANY; }},
      {"istrip -isig", [](termios& mode) {
         mode.c_iflag |= ISTRIP;
         mode.c_lflag &= ~ISIG;
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start({}, {}, c.change);
    ASSERT_TRUE(session_->readUntil("Ctrl+D ends.", deadlineIn()));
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
  EXPECT_EQ(readLine(output.ends[0], deadlineIn()), jsonOf(keys().front()));
  EXPECT_EQ(readLine(output.ends[0], deadlineIn()), jsonOf(keys().back()));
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
  start({"--protocol", "kitty"}, [] { close(STDOUT_FILENO); });
  const std::optional<int> status = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(status.has_value()) << "the inspector did not end";
  expectExitStatus(*status, 1);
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

// Runs the inspector with no terminal, its standard error with its output.
DetachedRun runAlone(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"/bin/sh", "-c", "exec \"$@\" 2>&1",
                                      "sh"};
  const std::vector<std::string> program = keysCommand(arguments);
  command.insert(command.end(), program.begin(), program.end());
  return runWithoutTerminal(command, deadlineIn());
}

TEST(KeysWithoutTerminal, SaysSoAndEndsWithAStatusOfItsOwn) {
  for (const char* protocol : {"legacy", "kitty=31"}) {
    SCOPED_TRACE(protocol);
    const DetachedRun run = runAlone({"--protocol", protocol});
    ASSERT_TRUE(run.status.has_value()) << "it did not end: " << run.output;
    expectExitStatus(*run.status, 3);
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

TEST(KeysWithoutTerminal, FailsWithItsHelpOrVersionWhenStandardOutputIsClosed) {
  for (const char* argument : {"--help", "-h", "--version"}) {
    SCOPED_TRACE(argument);
    std::vector<std::string> command = {"/bin/sh", "-c", "exec \"$@\" 2>&1 >&-",
                                        "sh"};
    const std::vector<std::string> program = keysCommand({argument});
    command.insert(command.end(), program.begin(), program.end());
    const DetachedRun run = runWithoutTerminal(command, deadlineIn());
    ASSERT_TRUE(run.status.has_value()) << "it did not end: " << run.output;
    expectExitStatus(*run.status, 1);
  }
}

}  // namespace
