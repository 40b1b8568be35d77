// The inspector's --probe on a pseudo-terminal whose far side plays the
// terminal: it answers the queries as kitty does, as xterm does, with the
// device attributes alone, or not at all. Each ends in time, as soon as the
// device attributes come or else after the wait, with the terminal's mode
// as found and every byte of the answers read.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "keys_fixture.h"
#include "pty_session.h"

namespace {

// What --probe writes to the terminal: kitty's flags, modifyOtherKeys, the
// cursor keys' and the keypad's modes, the name and version, and the device
// attributes last.
const std::string kQueries = "\x1b[?u\x1b[?4m\x1b[?1$p\x1b[?66$p\x1b[>0q\x1b[c";

// The answers of real terminals, as they came: xterm 379 and kitty 0.26.5.
const std::string kXtermAnswers =
    "\x1b[>4;0m\x1b[?1;2$y\x1b[?66;2$y\x1bP>|XTerm(379)\x1b\\"
    "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
const std::string kKittyAnswers =
    "\x1b[?0u\x1b[?1;2$y\x1b[?66;0$y\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c";

// The hint on standard error, a terminal, with the protocol's name.
std::string probeHint(const std::string& protocol) {
  return onScreen(
      "queue-demo-keys: asking the terminal what it supports "
      "(protocol " +
      protocol + ").\n");
}

const std::string kXtermReport =
    "kitty's keyboard protocol: not answered\n"
    "modifyOtherKeys: level 0, off\n"
    "cursor keys: normal: Up sends ESC [ A\n"
    "keypad: numeric: its keys send their digits and signs\n"
    "terminal: XTerm(379)\n"
    "device attributes: answered, the last answer\n";

const std::string kNothingReport =
    "kitty's keyboard protocol: not answered\n"
    "modifyOtherKeys: not answered\n"
    "cursor keys: not answered\n"
    "keypad: not answered\n"
    "terminal: not answered\n"
    "device attributes: not answered within 1 s\n"
    "nothing answered: this terminal answers none of the queries\n";

// How a probe ended: its wait status, the time to its end from the queries
// seen and from its start, and the terminal's own side, held open for a
// look at what input it left.
struct Ended {
  int status;
  std::chrono::milliseconds afterQueries;
  std::chrono::milliseconds afterStart;
  int terminal;
};

class KeysProbe : public Keys {
 protected:
  // Starts the inspector with `arguments`, waits for its queries (after
  // `before`, what it writes first), and answers `answers` in one write
  // unless there are none.
  Ended probe(const std::vector<std::string>& arguments,
              const std::string& before, const std::string& answers) {
    const Clock::time_point started = Clock::now();
    start(arguments);
    const int terminal = session_->openTerminal();
    EXPECT_GE(terminal, 0);
    if (!session_->readUntil(before + kQueries, deadlineIn())) {
      endTheTest("no queries: " + session_->output());
    }
    const Clock::time_point asked = Clock::now();
    if (!answers.empty()) {
      session_->type(answers);
    }
    const std::optional<int> status = session_->waitForExit(deadlineIn());
    if (!status) {
      endTheTest("the inspector did not end: " + session_->output());
    }
    const Clock::time_point ended = Clock::now();
    return {
        *status,
        std::chrono::duration_cast<std::chrono::milliseconds>(ended - asked),
        std::chrono::duration_cast<std::chrono::milliseconds>(ended - started),
        terminal};
  }

  // The whole of what the inspector wrote to the terminal: with the
  // terminal held open here too, its last output is read until it has come.
  void expectShown(const std::string& expected) {
    EXPECT_TRUE(session_->readUntil(expected, deadlineIn()));
    EXPECT_EQ(session_->output(), expected);
  }

  // The terminal as found, and no input left in it.
  void expectAsFoundAndAllRead(int terminal) {
    expectModeAsAtStart();
    EXPECT_EQ(pendingInput(terminal, 0, deadlineIn()), "");
  }
};

// Where the far side answers, the inspector ends as soon as the device
// attributes come, well before its wait of 1 s from the queries would end.
constexpr std::chrono::milliseconds kWait(1000);

TEST_F(KeysProbe, ShowsWhatATerminalAnswersAndEndsAtItsDeviceAttributes) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string answers;
    std::string report;  // on standard output, the terminal
  };
  const Case cases[] = {
      {"as xterm does", {"--probe"}, kXtermAnswers, kXtermReport},
      {"as xterm does, in JSON",
       {"--probe", "--json"},
       kXtermAnswers,
       "{\"probe\":{\"kitty\":null,\"modify_other_keys\":0,"
       "\"cursor_keys\":\"normal\",\"keypad\":\"numeric\","
       "\"terminal\":\"XTerm(379)\"}}\n"},
      {"as kitty does",
       {"--probe"},
       kKittyAnswers,
       "kitty's keyboard protocol: flags 0, none: keys come as without the "
       "protocol\n"
       "modifyOtherKeys: not answered\n"
       "cursor keys: normal: Up sends ESC [ A\n"
       "keypad: not answered\n"
       "terminal: kitty(0.26.5)\n"
       "device attributes: answered, the last answer\n"},
      {"as kitty does, in JSON",
       {"--json", "--probe"},
       kKittyAnswers,
       "{\"probe\":{\"kitty\":0,\"modify_other_keys\":null,"
       "\"cursor_keys\":\"normal\",\"keypad\":null,"
       "\"terminal\":\"kitty(0.26.5)\"}}\n"},
      {"with the device attributes alone",
       {"--probe"},
       "\x1b[?6c",
       "kitty's keyboard protocol: not answered\n"
       "modifyOtherKeys: not answered\n"
       "cursor keys: not answered\n"
       "keypad: not answered\n"
       "terminal: not answered\n"
       "device attributes: answered, the last answer\n"},
      {"with the device attributes alone, in JSON",
       {"--probe", "--json"},
       "\x1b[?6c",
       "{\"probe\":{\"kitty\":null,\"modify_other_keys\":null,"
       "\"cursor_keys\":null,\"keypad\":null,\"terminal\":null}}\n"},
      {"as xterm does, with keys typed among the answers",
       {"--probe"},
       "a" + kXtermAnswers.substr(0, kXtermAnswers.find("\x1b[?1;")) +
           "\x1b[A" + kXtermAnswers.substr(kXtermAnswers.find("\x1b[?1;")),
       kXtermReport + "read too, and no answer: 61 1b 5b 41  a ESC [ A\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ended ended = probe(c.arguments, probeHint("legacy"), c.answers);
    expectExitStatus(ended.status, 0);
    EXPECT_LT(ended.afterQueries, kWait);
    expectShown(probeHint("legacy") + kQueries + onScreen(c.report));
    expectAsFoundAndAllRead(ended.terminal);
  }
}

TEST_F(KeysProbe, SaysSoWhenNothingAnswersAndEndsAfterItsWait) {
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "JSON" : "plain");
    std::vector<std::string> arguments = {"--probe"};
    if (json) {
      arguments.emplace_back("--json");
    }
    const Ended ended = probe(arguments, probeHint("legacy"), "");
    expectExitStatus(ended.status, 0);
    EXPECT_GE(ended.afterStart, kWait);
    const std::string report =
        json ? "{\"probe\":{\"kitty\":null,\"modify_other_keys\":null,"
               "\"cursor_keys\":null,\"keypad\":null,\"terminal\":null}}\n"
             : kNothingReport;
    expectShown(probeHint("legacy") + kQueries + onScreen(report));
    expectAsFoundAndAllRead(ended.terminal);
  }
}

TEST_F(KeysProbe, AsksUnderTheProtocolGivenAndUndoesItAfterTheAnswers) {
  // kitty under its flags 31 answers them, then its keys' modes.
  struct Case {
    const char* protocol;
    const char* shown;
    std::string ask;
    std::string undo;
    std::string answers;
    std::string report;
  };
  const Case cases[] = {
      {"kitty=31", "kitty=31", "\x1b[>31u", "\x1b[<u",
       "\x1b[?31u\x1b[?1;2$y\x1b[?66;0$y\x1bP>|kitty(0.26.5)\x1b\\"
       "\x1b[?62;c",
       "kitty's keyboard protocol: flags 31, disambiguate escape codes (1), "
       "report event types (2), report alternate keys (4), report all keys "
       "as escape codes (8), report associated text (16)\n"
       "modifyOtherKeys: not answered\n"
       "cursor keys: normal: Up sends ESC [ A\n"
       "keypad: not answered\n"
       "terminal: kitty(0.26.5)\n"
       "device attributes: answered, the last answer\n"},
      {"modify-other-keys", "modify-other-keys=2", "\x1b[>4;2m", "\x1b[>4;0m",
       "\x1b[>4;2m\x1b[?1;2$y\x1b[?66;2$y\x1bP>|XTerm(379)\x1b\\"
       "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
       "kitty's keyboard protocol: not answered\n"
       "modifyOtherKeys: level 2, on for every key with a modifier\n"
       "cursor keys: normal: Up sends ESC [ A\n"
       "keypad: numeric: its keys send their digits and signs\n"
       "terminal: XTerm(379)\n"
       "device attributes: answered, the last answer\n"},
      {"keypad", "keypad", "\x1b=", "\x1b>",
       "\x1b[>4;0m\x1b[?1;2$y\x1b[?66;1$y\x1bP>|XTerm(379)\x1b\\"
       "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
       "kitty's keyboard protocol: not answered\n"
       "modifyOtherKeys: level 0, off\n"
       "cursor keys: normal: Up sends ESC [ A\n"
       "keypad: application: its keys send ESC O and a letter\n"
       "terminal: XTerm(379)\n"
       "device attributes: answered, the last answer\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protocol);
    const std::string before = probeHint(c.shown) + c.ask;
    const Ended ended =
        probe({"--probe", "--protocol", c.protocol}, before, c.answers);
    expectExitStatus(ended.status, 0);
    EXPECT_LT(ended.afterQueries, kWait);
    expectShown(before + kQueries + c.undo + onScreen(c.report));
    expectAsFoundAndAllRead(ended.terminal);
  }
}

TEST_F(KeysProbe, LeavesWhatIsTypedAfterTheAnswersForTheShell) {
  // The device attributes end the answers: what comes after them is the
  // next program's, as a key typed ahead is.
  const Ended ended = probe({"--probe", "--json"}, probeHint("legacy"),
                            "\x1b[?6c"
                            "ls\r");
  expectExitStatus(ended.status, 0);
  expectModeAsAtStart();
  EXPECT_EQ(pendingInput(ended.terminal, 3, deadlineIn()), "ls\r");
}

TEST(KeysProbeWithoutTerminal, SaysSoAndEndsWithAStatusOfItsOwn) {
  const std::vector<std::string> program = keysCommand({"--probe"});
  std::vector<std::string> command = {"/bin/sh", "-c", "exec \"$@\" 2>&1",
                                      "sh"};
  command.insert(command.end(), program.begin(), program.end());
  const DetachedRun run = runWithoutTerminal(command, deadlineIn());
  ASSERT_TRUE(run.status.has_value()) << "it did not end: " << run.output;
  expectExitStatus(*run.status, 3);
  EXPECT_EQ(run.output.rfind("queue-demo-keys: no terminal to ask: ", 0), 0U)
      << run.output;
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
}

}  // namespace
