// The Windows build's key read under Wine, fed the key events that a real
// Windows keyboard delivers, by the demonstration and by the key inspector,
// which names each event and values each key as the demonstration alone
// would; and the inspector's help, and its usage after a mistake, the
// Windows build's own.
//
// Wine's console makes key events of its own from the terminal's bytes, so
// typing at the terminal never shows dead keys, Alt+Numpad or AltGr as
// Windows delivers them. Instead a Windows program of the tests',
// console_input_driver, writes such events into the console's input and
// runs queue-demo.exe, or queue-demo-keys.exe with Ctrl+D after the events,
// in the same console; it reports the exit code and the key events left for
// the next reader, after the inspector's own reports. A second one,
// console_guard_check, calls the console control handler with each control
// event: Wine does not deliver Ctrl+Break to a program waiting in its console,
// so the handler's own routine is what can be shown here.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pty_session.h"
#include "wine_prefix.h"

namespace {

// What a Windows program run under Wine wrote on one of its streams, as
// lines (without the CR that Windows' text mode puts before each LF), and
// how it ended.
struct Report {
  std::optional<int> status;
  std::vector<std::string> lines;
};

// Runs a Windows program under Wine on a new pseudo-terminal, which gives
// it a console, with its standard output, or the stream `kept` names, in a
// file of its own.
Report runUnderWine(const std::vector<std::string>& command,
                    int kept = STDOUT_FILENO) {
  char path[] = "/tmp/queue-demo-wine-XXXXXX";
  const int file = mkstemp(path);
  EXPECT_NE(file, -1);
  std::vector<std::string> wineCommand = {QUEUE_DEMO_WINE};
  wineCommand.insert(wineCommand.end(), command.begin(), command.end());
  Report report;
  {
    PtySession session(wineCommand, [file, kept] {
      quietWine();
      dup2(file, kept);
    });
    report.status = session.waitForExit(deadlineIn(std::chrono::minutes(1)));
  }
  close(file);
  std::ifstream output(path);
  std::string line;
  while (std::getline(output, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    report.lines.push_back(line);
  }
  unlink(path);
  return report;
}

// The inspector's JSON reports among `lines` as "name: value", the value as
// JSON writes it (null for no key press); the driver's lines as they are.
std::vector<std::string> namesAndValues(const std::vector<std::string>& lines) {
  const std::string keyField = "{\"key\":\"";
  const std::string valueField = "\"value\":";
  std::vector<std::string> read;
  for (const std::string& line : lines) {
    if (line.rfind(keyField, 0) != 0) {
      read.push_back(line);
      continue;
    }
    std::string name;
    for (std::size_t i = keyField.size(); i < line.size() && line[i] != '"';
         ++i) {
      i += line[i] == '\\' ? 1 : 0;  // \" and \\ stand for what follows
      name += line[i];
    }
    const std::size_t value = line.find(valueField) + valueField.size();
    read.push_back(name + ": " +
                   line.substr(value, line.find(',', value) - value));
  }
  return read;
}

// The inspector's JSON reports among `lines` with the words of their steps
// left out, "steps":[...] in their place; the driver's lines as they are.
// The words for each rule are the unit tests' (tests/keys/console/): here a
// report is seen whole, and its event, name and value as they came.
std::vector<std::string> withoutSteps(const std::vector<std::string>& lines) {
  const std::string steps = "\"steps\":[";
  const std::string value = "],\"value\":";
  std::vector<std::string> shapes;
  for (const std::string& line : lines) {
    const std::size_t start = line.find(steps);
    const std::size_t end = line.rfind(value);
    shapes.push_back(
        start == std::string::npos || end == std::string::npos || end < start
            ? line
            : line.substr(0, start + steps.size()) + "..." + line.substr(end));
  }
  return shapes;
}

// The words of the steps of the JSON report `line`, as JSON writes them.
std::string stepsOf(const std::string& line) {
  const std::string steps = "\"steps\":[";
  const std::size_t start = line.find(steps);
  const std::size_t end = line.rfind("],\"value\":");
  return start == std::string::npos || end == std::string::npos
             ? ""
             : line.substr(start + steps.size(), end - start - steps.size());
}

class WindowsKeyboardUnderWine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(makeWinePrefix(), ""); }
};

TEST_F(WindowsKeyboardUnderWine, EndsWithTheKeyThatTheEventsMake) {
  struct Case {
    const char* name;  // the driver's case: its events are described there
    std::vector<std::string> report;
  };
  const Case cases[] = {
      // ^ then e on the French layout: e circumflex, 0x88 in code page 437.
      {"dead-key", {"exit: -120", "left: up vk 45 char 00EA x1"}},
      // The same on a UTF-8 console: its Latin-1 code, 0xEA.
      {"dead-key-utf8", {"exit: -22", "left: up vk 45 char 00EA x1"}},
      // e acute, 0x82 in code page 437, given on Alt's release.
      {"alt-numpad-0233", {"exit: -126"}},
      {"alt-numpad-130", {"exit: -126"}},
      // AltGr+Q on the German layout is @; AltGr's releases stay unread.
      {"altgr-q",
       {"exit: 64", "left: up vk 51 char 0040 x1",
        "left: up vk 12 char 0000 x1", "left: up vk 11 char 0000 x1"}},
      {"media-key-then-a", {"exit: 97"}},
      // A held key: one press taken, the other two put back.
      {"held-a", {"exit: 97", "left: down vk 41 char 0061 x2"}},
      // With b behind it, putting them back would put them after b.
      {"held-a-then-b", {"exit: 97", "left: down vk 42 char 0062 x1"}},
      // Double-byte code pages take the Latin-1 rule: e acute is 0xE9.
      {"e-acute-932", {"exit: -23"}},
      {"e-acute-936", {"exit: -23"}},
      // Code page 1252 has the euro sign at 0x80, and A macron only as a
      // best fit, A, which it cannot show; nor a character past U+FFFF.
      {"euro-1252", {"exit: -128"}},
      {"a-macron-1252", {"exit: 63"}},
      {"pair-1252", {"exit: 63"}},
      // The first half's key let go gives '?'; d stays for the next reader.
      {"lone-first-half", {"exit: 63", "left: down vk 44 char 0064 x1"}},
      // Alt+a ends the read; Alt's release with the a, and b, stay. Run
      // again on what stayed, the demonstration waits through Alt's
      // release and ends with b.
      {"alt-digit-then-alt-a",
       {"exit: 97", "left: up vk 12 char 0061 x1",
        "left: up vk 41 char 0000 x1", "left: down vk 42 char 0062 x1"}},
      {"alt-release-with-a-then-b", {"exit: 98"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Report report = runUnderWine({QUEUE_DEMO_CONSOLE_DRIVER, c.name,
                                        windowsPath(QUEUE_DEMO_WINDOWS_EXE)});
    ASSERT_TRUE(report.status.has_value()) << "the driver did not end";
    ASSERT_TRUE(WIFEXITED(*report.status)) << "wait status " << *report.status;
    EXPECT_EQ(WEXITSTATUS(*report.status), 0);
    EXPECT_EQ(report.lines, c.report);
  }
}

TEST_F(WindowsKeyboardUnderWine, KeysReportsEachEventUpToCtrlD) {
  // Each event as the inspector reports it in JSON, then the driver's
  // report: Ctrl+D's press ends the inspector, and its releases stay.
  // Each event with the name the inspector gives it, as Windows names its
  // keys by their virtual key, and that name its one reading: a console
  // event is no other key. Of its steps, a word or two.
  struct Event {
    std::string report;  // the JSON report, its steps left out
    std::string said;    // a word or two of its steps
  };
  const auto event = [](const char* key, const char* fields, const char* said,
                        const char* value) {
    return Event{
        std::string("{\"key\":\"") + key + "\",\"readings\":[{\"key\":\"" +
            key + "\",\"where\":null}],\"bytes\":[],\"event\":{" + fields +
            "},\"after_ctrl_d\":false,\"steps\":[...],\"value\":" + value +
            ",\"exit_status\":" + value + "}",
        said};
  };
  const auto driver = [](const char* line) { return Event{line, ""}; };
  const char* noCharacter = "no character";
  const char* release = "a release";
  const char* itsCode = "its code in the console's character set";
  const char* digit = "a keypad digit with Alt held";
  const std::vector<Event> ctrlD = {
      event("Left Ctrl",
            "\"down\":true,\"virtual_key\":17,\"scan_code\":29,"
            "\"character\":0,\"control_keys\":8,\"repeat\":1",
            noCharacter, "null"),
      event("Ctrl+d",
            "\"down\":true,\"virtual_key\":68,\"scan_code\":32,"
            "\"character\":4,\"control_keys\":8,\"repeat\":1",
            itsCode, "4"),
      driver("exit: 0"),
      driver("left: up vk 44 char 0004 x1"),
      driver("left: up vk 11 char 0000 x1"),
  };
  struct Case {
    const char* name;  // the driver's case: its events are described there
    std::vector<Event> reports;
  };
  const Case cases[] = {
      // ^ then e on the French layout, e circumflex: 0x88 in code page 437.
      // Wine's own layout is the US one, which has ] on that key.
      {"dead-key",
       {event("]",
              "\"down\":true,\"virtual_key\":221,\"scan_code\":27,"
              "\"character\":0,\"control_keys\":0,\"repeat\":1",
              noCharacter, "null"),
        event("] released",
              "\"down\":false,\"virtual_key\":221,\"scan_code\":27,"
              "\"character\":0,\"control_keys\":0,\"repeat\":1",
              release, "null"),
        event("\xC3\xAA",
              "\"down\":true,\"virtual_key\":69,\"scan_code\":18,"
              "\"character\":234,\"control_keys\":0,\"repeat\":1",
              itsCode, "-120"),
        event("e released",
              "\"down\":false,\"virtual_key\":69,\"scan_code\":18,"
              "\"character\":234,\"control_keys\":0,\"repeat\":1",
              release, "null")}},
      // A held a: one event for three presses, one value.
      {"held-a",
       {event("a",
              "\"down\":true,\"virtual_key\":65,\"scan_code\":30,"
              "\"character\":97,\"control_keys\":0,\"repeat\":3",
              itsCode, "97")}},
      // Alt+130, e acute: the digits wait, Alt's release brings it.
      {"alt-numpad-130",
       {event("Left Alt",
              "\"down\":true,\"virtual_key\":18,\"scan_code\":56,"
              "\"character\":0,\"control_keys\":34,\"repeat\":1",
              noCharacter, "null"),
        event("Alt+KP 1",
              "\"down\":true,\"virtual_key\":97,\"scan_code\":79,"
              "\"character\":0,\"control_keys\":34,\"repeat\":1",
              digit, "null"),
        event("KP 1 released",
              "\"down\":false,\"virtual_key\":97,\"scan_code\":79,"
              "\"character\":0,\"control_keys\":34,\"repeat\":1",
              release, "null"),
        event("Alt+KP 3",
              "\"down\":true,\"virtual_key\":99,\"scan_code\":81,"
              "\"character\":0,\"control_keys\":34,\"repeat\":1",
              digit, "null"),
        event("KP 3 released",
              "\"down\":false,\"virtual_key\":99,\"scan_code\":81,"
              "\"character\":0,\"control_keys\":34,\"repeat\":1",
              release, "null"),
        event("Alt+KP 0",
              "\"down\":true,\"virtual_key\":96,\"scan_code\":82,"
              "\"character\":0,\"control_keys\":34,\"repeat\":1",
              digit, "null"),
        event("KP 0 released",
              "\"down\":false,\"virtual_key\":96,\"scan_code\":82,"
              "\"character\":0,\"control_keys\":34,\"repeat\":1",
              release, "null"),
        event("Left Alt released, with \xC3\xA9",
              "\"down\":false,\"virtual_key\":18,\"scan_code\":56,"
              "\"character\":233,\"control_keys\":32,\"repeat\":1",
              "Alt+Numpad's", "-126")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Report report =
        runUnderWine({QUEUE_DEMO_CONSOLE_DRIVER, "--inspector", c.name,
                      windowsPath(QUEUE_DEMO_WINDOWS_KEYS), "--json"});
    ASSERT_TRUE(report.status.has_value()) << "the driver did not end";
    ASSERT_TRUE(WIFEXITED(*report.status)) << "wait status " << *report.status;
    EXPECT_EQ(WEXITSTATUS(*report.status), 0);
    std::vector<Event> expected = c.reports;
    expected.insert(expected.end(), ctrlD.begin(), ctrlD.end());
    std::vector<std::string> shapes;
    for (const Event& each : expected) {
      shapes.push_back(each.report);
    }
    EXPECT_EQ(withoutSteps(report.lines), shapes);
    for (std::size_t i = 0; i < expected.size() && i < report.lines.size();
         ++i) {
      EXPECT_NE(stepsOf(report.lines[i]).find(expected[i].said),
                std::string::npos)
          << "not said: " << expected[i].said << " in: " << report.lines[i];
    }
  }
}

TEST_F(WindowsKeyboardUnderWine, KeysNamesEachEventAndValuesEachKeyAlone) {
  // Each event's name and value in one session, then Ctrl+D's and the
  // driver's report.
  const std::vector<std::string> ctrlD = {
      "Left Ctrl: null", "Ctrl+d: 4", "exit: 0", "left: up vk 44 char 0004 x1",
      "left: up vk 11 char 0000 x1"};
  struct Case {
    const char* name;  // the driver's case: its events are described there
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      // Each key named as the keyboard has it, the keys that type none by
      // the layout's character, and a release by its key.
      {"keyboard-names",
       {"KP 1: 49", "KP 1 released: null", "Left Ctrl: null", "Ctrl+\\: 28",
        "Ctrl+[: 27", "Ctrl+Break: null", "Left Ctrl released: null",
        "Left Ctrl: null", "AltGr: null", "AltGr released: null",
        "Left Ctrl released: null", "Volume Up: null", "Shift: null", "A: 65",
        "Shift released: null", "a released: null"}},
      // The demonstration ends these events with 97, and what they leave
      // with 98 (EndsWithTheKeyThatTheEventsMake): so do a and b here, and
      // Alt's release between them, which came after no keypad digit in
      // b's key, is no key press.
      {"alt-digit-then-alt-a",
       {"Left Alt: null", "Alt+KP 1: null", "KP 1 released: null", "Alt+a: 97",
        "Left Alt released, with a: null", "a released: null", "b: 98"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Report report =
        runUnderWine({QUEUE_DEMO_CONSOLE_DRIVER, "--inspector", c.name,
                      windowsPath(QUEUE_DEMO_WINDOWS_KEYS), "--json"});
    ASSERT_TRUE(report.status.has_value()) << "the driver did not end";
    ASSERT_TRUE(WIFEXITED(*report.status)) << "wait status " << *report.status;
    EXPECT_EQ(WEXITSTATUS(*report.status), 0);
    std::vector<std::string> expected = c.reports;
    expected.insert(expected.end(), ctrlD.begin(), ctrlD.end());
    EXPECT_EQ(namesAndValues(report.lines), expected);
  }
}

TEST_F(WindowsKeyboardUnderWine, KeysTakesNoKeyboardProtocolNorProbe) {
  // A console has no protocol to ask for, answers no query and has no
  // terminfo: the inspector says so, with the status of a mistake, and
  // reads no key; the events stay for the next reader.
  const std::vector<std::string> arguments[] = {
      {"--protocol", "kitty"}, {"--probe"}, {"--term", "xterm"}};
  for (const std::vector<std::string>& each : arguments) {
    SCOPED_TRACE(testing::PrintToString(each));
    std::vector<std::string> command = {QUEUE_DEMO_CONSOLE_DRIVER,
                                        "--inspector", "held-a",
                                        windowsPath(QUEUE_DEMO_WINDOWS_KEYS)};
    command.insert(command.end(), each.begin(), each.end());
    const Report report = runUnderWine(command);
    ASSERT_TRUE(report.status.has_value()) << "the driver did not end";
    ASSERT_TRUE(WIFEXITED(*report.status)) << "wait status " << *report.status;
    EXPECT_EQ(WEXITSTATUS(*report.status), 0);
    EXPECT_EQ(
        report.lines,
        (std::vector<std::string>{
            "exit: 2", "left: down vk 41 char 0061 x3",
            "left: down vk 11 char 0000 x1", "left: down vk 44 char 0004 x1",
            "left: up vk 44 char 0004 x1", "left: up vk 11 char 0000 x1"}));
  }
}

TEST_F(WindowsKeyboardUnderWine, KeysHelpSaysWhatTheConsoleTakes) {
  // The Windows build's own help: legacy its one protocol, and no --probe.
  const Report report = runUnderWine({QUEUE_DEMO_WINDOWS_KEYS, "--help"});
  ASSERT_TRUE(report.status.has_value()) << "it did not end";
  ASSERT_TRUE(WIFEXITED(*report.status)) << "wait status " << *report.status;
  EXPECT_EQ(WEXITSTATUS(*report.status), 0);
  ASSERT_GE(report.lines.size(), 2U);
  EXPECT_EQ(report.lines[0],
            "usage: queue-demo-keys [--json] [--protocol legacy]");
  EXPECT_EQ(report.lines[1], "       queue-demo-keys -h | --help | --version");
  for (const std::string& line : report.lines) {
    EXPECT_LE(line.size(), 80U) << line;
  }
}

TEST_F(WindowsKeyboardUnderWine,
       KeysUsageAfterAMistakeSaysWhatTheConsoleTakes) {
  // The mistake, with the Windows build's own lists of what it takes, then
  // its own usage lines, as its help begins: legacy its one protocol, and
  // no --probe.
  struct Case {
    std::vector<std::string> arguments;
    std::string mistake;  // the first line
  };
  const Case cases[] = {
      {{"-x"},
       "queue-demo-keys: no option -x: the options are --json, --protocol "
       "legacy, -h or --help, --version"},
      {{"--json", "--protocol"},
       "queue-demo-keys: --protocol needs a NAME: legacy"},
      {{"--protocol", "vt52"},
       "queue-demo-keys: no protocol vt52: the names are legacy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    std::vector<std::string> command = {QUEUE_DEMO_WINDOWS_KEYS};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    const Report report = runUnderWine(command, STDERR_FILENO);
    ASSERT_TRUE(report.status.has_value()) << "it did not end";
    ASSERT_TRUE(WIFEXITED(*report.status)) << "wait status " << *report.status;
    EXPECT_EQ(WEXITSTATUS(*report.status), 2);
    ASSERT_EQ(report.lines.size(), 3U) << testing::PrintToString(report.lines);
    EXPECT_EQ(report.lines[0], c.mistake);
    EXPECT_EQ(report.lines[1],
              "usage: queue-demo-keys [--json] [--protocol legacy]");
    EXPECT_EQ(report.lines[2],
              "       queue-demo-keys -h | --help | --version");
  }
}

TEST_F(WindowsKeyboardUnderWine, ControlHandlerPutsTheSavedModeBack) {
  // Saved mode 7 (processed, line and echo input), the read's mode 0, and 3
  // set by someone else after the handler ran, which leave must not undo.
  const std::string checks =
      ": installed 1, enter 1 mode 0, handler 0 mode 7, enter 0 mode 7, "
      "leave 1 mode 3, installed 0, handler alone 0 mode 0";
  const Report report = runUnderWine({QUEUE_DEMO_CONSOLE_GUARD_CHECK});
  ASSERT_TRUE(report.status.has_value()) << "the check did not end";
  ASSERT_TRUE(WIFEXITED(*report.status)) << "wait status " << *report.status;
  EXPECT_EQ(WEXITSTATUS(*report.status), 0);
  EXPECT_EQ(report.lines,
            (std::vector<std::string>{"ctrl-c" + checks, "ctrl-break" + checks,
                                      "close" + checks, "logoff" + checks,
                                      "shutdown" + checks}));
}

}  // namespace
