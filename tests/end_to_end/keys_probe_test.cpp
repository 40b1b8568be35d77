// The inspector's --probe on a pseudo-terminal whose far side plays the
// terminal (played_terminal.h): as xterm, as kitty, as the Linux console,
// which answers DA1 alone, or not at all. DA1 goes first, alone, and the
// other queries only to a terminal that answered it, and not as a VT102.
// Each ends in time, as soon as the last DA1 answer comes or else after the
// wait, with the terminal's mode as found and every byte of the answers
// read; or, where a call on the terminal or standard output fails (the
// fault interposer's), with status 1 and what failed said.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "inject_fault.h"
#include "job_shell.h"
#include "keys_fixture.h"
#include "ncurses_base.h"
#include "played_terminal.h"
#include "pty_session.h"

namespace {

// What --probe writes to the terminal: DA1 alone; then kitty's flags,
// modifyOtherKeys, the cursor keys' and the keypad's modes, the name and
// version, and DA1 last.
const std::string kQueries = "\x1b[?u\x1b[?4m\x1b[?1$p\x1b[?66$p\x1b[>0q\x1b[c";

// The hint on standard error, a terminal, with the protocol's name.
std::string probeHint(const std::string& protocol) {
  return onScreen(
      "queue-demo-keys: asking the terminal what it supports "
      "(protocol " +
      protocol + ").\n");
}

// The report's lines, as the terminal shows them, less their CR LF; or the
// JSON report's one line.
std::vector<std::string> linesOf(const std::string& report) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < report.size();) {
    const std::size_t end = report.find("\r\n", at);
    lines.push_back(report.substr(at, end - at));
    at = end == std::string::npos ? report.size() : end + 2;
  }
  return lines;
}

// Expects `report` to be the probe's report whole, a line for each query
// from kitty's flags on, or in JSON one object on one line, with `said`
// among its lines, the last of them last, or in the object. The words for each
// answer are the unit tests' (tests/keys/terminal/probe_test.cpp): here the
// answers that a terminal gave are seen to reach the report.
void expectReport(const std::string& report, bool json,
                  const std::vector<std::string>& said) {
  const std::vector<std::string> lines = linesOf(report);
  ASSERT_FALSE(lines.empty()) << "no report";
  if (json) {
    ASSERT_EQ(lines.size(), 1U) << report;
    EXPECT_EQ(lines[0].rfind(R"({"probe":{"kitty":)", 0), 0U) << report;
    EXPECT_EQ(lines[0].substr(lines[0].size() - 3), "]}}") << report;
    for (const std::string& field : said) {
      EXPECT_NE(lines[0].find(field), std::string::npos) << field;
    }
    return;
  }
  EXPECT_EQ(lines[0].rfind("kitty's keyboard protocol: ", 0), 0U) << report;
  EXPECT_EQ(lines.back(), said.back()) << "not the last line";
  for (const std::string& line : said) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
        << "no line " << line << " in:\n"
        << report;
  }
}

// How a probe ended: its wait status, the time to its end from its first
// query seen and from its start, and the terminal's own side, held open for
// a look at what input it left.
struct Ended {
  int status;
  std::chrono::milliseconds afterQueries;
  std::chrono::milliseconds afterStart;
  int terminal;
};

class KeysProbe : public Keys {
 protected:
  // Starts the inspector with `arguments` (and `setup` in the child), waits
  // for its first query, and then for its end, the far side answering as
  // played.
  Ended probe(const std::vector<std::string>& arguments,
              const PtySession::ChildSetup& setup = {}) {
    const Clock::time_point started = Clock::now();
    start(arguments, setup);
    const int terminal = session_->openTerminal();
    EXPECT_GE(terminal, 0);
    if (!session_->readUntil(kDa, deadlineIn())) {
      endTheTest("no queries: " + session_->output());
    }
    const Clock::time_point asked = Clock::now();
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

  // The whole of what the inspector wrote to the terminal: `before` (its
  // hint and its queries), then its report with `said` in it (expectReport).
  // With the terminal held open here too, its last output is read until it
  // has come: the report's last line, or the end of its JSON.
  void expectShown(const std::string& before, bool json,
                   const std::vector<std::string>& said) {
    const std::string end = json ? "}}\r\n" : said.back() + "\r\n";
    EXPECT_TRUE(session_->readUntil(
        [&end](const std::string& output) {
          return output.size() >= end.size() &&
                 output.compare(output.size() - end.size(), end.size(), end) ==
                     0;
        },
        deadlineIn()));
    const std::string& output = session_->output();
    ASSERT_EQ(output.substr(0, before.size()), before);
    expectReport(output.substr(before.size()), json, said);
  }

  // The terminal as found, and no input left in it.
  void expectAsFoundAndAllRead(int terminal) {
    expectModeAsAtStart();
    EXPECT_EQ(pendingInput(terminal, 0, deadlineIn()), "");
  }
};

// Where the far side answers, the inspector ends as soon as the last DA1
// answer comes, well before its wait of 1 s from the queries would end.
constexpr std::chrono::milliseconds kWait(1000);

// In the child: the terminal named linux, as the Linux console is.
void termLinux() { setenv("TERM", "linux", 1); }

TEST_F(KeysProbe, ShowsWhatATerminalAnswersAndEndsAtItsDeviceAttributes) {
  const std::string xtermAttributes = "64;1;2;6;9;15;16;17;18;21;22;28";
  // TERM linux's row names its entry, which ncurses-base has.
  const std::string missing = missingFromNcursesBase({"linux"});
  if (!missing.empty()) {
    GTEST_SKIP() << "no entry of " << missing << " where ncurses-base keeps it";
  }
  struct Case {
    const char* name;
    const PlayedKind& kind;
    std::vector<std::string> arguments;
    PtySession::ChildSetup setup;
    std::string queries;            // all written after DA1 alone
    std::vector<std::string> said;  // in the report on standard output
  };
  const Case cases[] = {
      {"as xterm does",
       kXterm,
       {"--probe"},
       {},
       kQueries,
       {"modifyOtherKeys: level 0, off", "terminal: XTerm(379)",
        "device attributes: " + xtermAttributes + ", the last answer"}},
      {"as xterm does, in JSON",
       kXterm,
       {"--probe", "--json"},
       {},
       kQueries,
       {R"("modify_other_keys":0,)", R"j("terminal":"XTerm(379)",)j",
        R"("device_attributes":")" + xtermAttributes + R"(",)"}},
      {"as kitty does",
       kKitty,
       {"--probe"},
       {},
       kQueries,
       {"kitty's keyboard protocol: flags 0, none: keys come as without the "
        "protocol",
        "terminal: kitty(0.26.5)", "device attributes: 62;, the last answer"}},
      {"as kitty does, in JSON",
       kKitty,
       {"--json", "--probe"},
       {},
       kQueries,
       {R"({"probe":{"kitty":0,)", R"j("terminal":"kitty(0.26.5)",)j"}},
      {"as the Linux console does, DA1 alone",
       kLinuxConsole,
       {"--probe"},
       {},
       "",
       {"terminal: not asked",
        "device attributes: 6, a VT102, as the Linux console answers, which "
        "takes some queries as commands: no other query asked"}},
      {"as the Linux console does, in JSON",
       kLinuxConsole,
       {"--probe", "--json"},
       {},
       "",
       {R"("terminal":null,)", R"("device_attributes":"6",)"}},
      {"with TERM linux, whatever answers DA1",
       kXterm,
       {"--probe"},
       termLinux,
       "",
       {"terminal: not asked", "terminfo: linux",
        "device attributes: " + xtermAttributes +
            "; TERM is linux, the Linux console, which takes some queries as "
            "commands: no other query asked"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(c.kind);
    const Ended ended = probe(c.arguments, c.setup);
    expectExitStatus(ended.status, 0);
    EXPECT_LT(ended.afterQueries, kWait);
    const bool json = std::find(c.arguments.begin(), c.arguments.end(),
                                "--json") != c.arguments.end();
    expectShown(probeHint("legacy") + kDa + c.queries, json, c.said);
    expectAsFoundAndAllRead(ended.terminal);
    // The Linux console took none of them as a command.
    EXPECT_EQ(farSide().modes().pointerMask, 0);
  }
}

TEST_F(KeysProbe, ShowsKeysTypedBeforeAndAmongTheAnswersAsNoAnswer) {
  // a typed before DA1's first answer, Up among the others, in the order
  // typed: under a protocol, the a comes while the mode it changes is
  // learned, and Up once it is asked for.
  struct Case {
    const char* protocol;
    const char* shown;
    std::string written;  // after the hint, before the report
  };
  const Case cases[] = {
      {"legacy", "legacy", kDa + kQueries},
      {"modify-other-keys", "modify-other-keys=2",
       kDa + "\x1b[?4m" + kDa + "\x1b[>4;2m" + kQueries + "\x1b[>4;0m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protocol);
    PlayedTerminal xterm(kXterm, {});
    bool typed = false;
    start({"--probe", "--protocol", c.protocol});
    session_->answerWith([&xterm, &typed](std::string_view output) {
      std::string answer = xterm.take(output);
      if (!typed && !answer.empty()) {
        typed = true;
        return "a" + answer;
      }
      const std::size_t cursorKeys = answer.find("\x1b[?1;");
      if (cursorKeys != std::string::npos) {
        answer.insert(cursorKeys, "\x1b[A");
      }
      return answer;
    });
    const int terminal = session_->openTerminal();
    const std::optional<int> status = session_->waitForExit(deadlineIn());
    ASSERT_TRUE(status.has_value()) << session_->output();
    expectExitStatus(*status, 0);
    expectShown(probeHint(c.shown) + c.written, false,
                {"terminal: XTerm(379)",
                 "read too, and no answer: 61 1b 5b 41  a ESC [ A"});
    expectAsFoundAndAllRead(terminal);
  }
}

TEST_F(KeysProbe, KeepsTheDeviceAttributesThatCameBeforeTheProtocolsAsk) {
  // The Linux console answers DA1 as a VT102 while the keypad's mode is
  // learned, and is asked nothing more: its answer is the report's.
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "JSON" : "plain");
    std::vector<std::string> arguments = {"--probe", "--protocol", "keypad"};
    if (json) {
      arguments.emplace_back("--json");
    }
    play(kLinuxConsole);
    const Ended ended = probe(arguments);
    expectExitStatus(ended.status, 0);
    expectShown(probeHint("keypad") + kDa + "\x1b=\x1b>", json,
                {json ? R"("device_attributes":"6",)"
                      : "device attributes: 6, a VT102, as the Linux console "
                        "answers, which takes some queries as commands: no "
                        "other query asked"});
    expectAsFoundAndAllRead(ended.terminal);
  }
}

TEST_F(KeysProbe, SaysSoWhenNothingAnswersAndEndsAfterItsWait) {
  // A terminal that does not answer DA1 may read no query as one: it is
  // sent no other.
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "JSON" : "plain");
    std::vector<std::string> arguments = {"--probe"};
    if (json) {
      arguments.emplace_back("--json");
    }
    const Ended ended = probe(arguments);
    expectExitStatus(ended.status, 0);
    EXPECT_GE(ended.afterStart, kWait);
    expectShown(probeHint("legacy") + kDa, json,
                json ? std::vector<std::string>{R"("device_attributes":null,)"}
                     : std::vector<std::string>{
                           "device attributes: not answered within 1 s: no "
                           "other query asked",
                           "nothing answered: this terminal answers none of "
                           "the queries"});
    expectAsFoundAndAllRead(ended.terminal);
  }
}

TEST_F(KeysProbe, AsksUnderTheProtocolGivenAndUndoesItToTheModeFound) {
  // The mode that the protocol changes, learned first, in turn after DA1,
  // then the ask, the queries, and the undo to the mode found.
  TerminalModes keypad;
  keypad.applicationKeypad = true;
  TerminalModes level1;
  level1.modifyOtherKeys = 1;
  struct Case {
    const char* protocol;
    const char* shown;
    const PlayedKind& kind;
    TerminalModes modes;
    std::string written;     // after the hint, before the report
    std::string inForce;     // the report's line for the protocol
    const char* attributes;  // DA1's answer
  };
  const Case cases[] = {
      {"kitty=31",
       "kitty=31",
       kKitty,
       {},
       kDa + "\x1b[?u" + kDa + "\x1b[>31u" + kQueries + "\x1b[<u",
       "kitty's keyboard protocol: flags 31, disambiguate escape codes (1), "
       "report event types (2), report alternate keys (4), report all keys "
       "as escape codes (8), report associated text (16)",
       "62;"},
      {"modify-other-keys", "modify-other-keys=2", kXterm, level1,
       kDa + "\x1b[?4m" + kDa + "\x1b[>4;2m" + kQueries + "\x1b[>4;1m",
       "modifyOtherKeys: level 2, on for every key with a modifier",
       "64;1;2;6;9;15;16;17;18;21;22;28"},
      {"keypad", "keypad", kXterm, keypad,
       kDa + "\x1b[?66$p" + kDa + "\x1b=" + kQueries + "\x1b=",
       "keypad: application: its keys send ESC O and a letter",
       "64;1;2;6;9;15;16;17;18;21;22;28"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protocol);
    play(c.kind, c.modes);
    const Ended ended = probe({"--probe", "--protocol", c.protocol});
    expectExitStatus(ended.status, 0);
    EXPECT_LT(ended.afterQueries, kWait);
    expectShown(probeHint(c.shown) + c.written, false,
                {c.inForce, std::string("device attributes: ") + c.attributes +
                                ", the last answer"});
    expectAsFoundAndAllRead(ended.terminal);
  }
}

TEST_F(KeysProbe, LeavesWhatIsTypedAfterTheAnswersForTheShell) {
  // The last DA1 answer ends the answers: what comes after it is the next
  // program's, as a key typed ahead is; after the first, of two, it is not.
  struct Case {
    const PlayedKind& kind;
    int rounds;  // of queries, each ended by a DA1 answer
  };
  for (const Case& c : {Case{kLinuxConsole, 1}, Case{kXterm, 2}}) {
    SCOPED_TRACE(c.kind.name);
    PlayedTerminal played(c.kind, {});
    int answered = 0;
    start({"--probe", "--json"});
    session_->answerWith([&played, &answered, &c](std::string_view output) {
      const std::string answer = played.take(output);
      const std::string da = played.kind().deviceAttributes;
      const bool endsRound =
          answer.size() >= da.size() &&
          answer.compare(answer.size() - da.size(), da.size(), da) == 0;
      answered += endsRound ? 1 : 0;
      return endsRound && answered == c.rounds ? answer + "ls\r" : answer;
    });
    const int terminal = session_->openTerminal();
    const std::optional<int> status = session_->waitForExit(deadlineIn());
    ASSERT_TRUE(status.has_value()) << session_->output();
    expectExitStatus(*status, 0);
    expectModeAsAtStart();
    EXPECT_EQ(pendingInput(terminal, 3, deadlineIn()), "ls\r");
  }
}

TEST_F(KeysProbe, EndsWithStatusOneAndSaysWhyWhereACallFails) {
  // The far side plays xterm, which answers every query. Each fault ends
  // the probe with a failure, said on standard error, and no report; the
  // mode as found, but where it is putting it back that failed.
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* fault;
    const char* said;
    bool modeBack;
  };
  const Case cases[] = {
      {"a read error while the answers come",
       {"--probe"},
       "read:EIO@1",
       "the terminal went away",
       true},
      {"a read error while the protocol's mode is learned",
       {"--probe", "--protocol", "modify-other-keys"},
       "read:EIO@1",
       "the terminal went away",
       true},
      {"the key mode cannot be entered",
       {"--probe"},
       "tcsetattr:EIO@1",
       "the terminal's mode cannot be changed for the queries",
       true},
      {"the key mode cannot be entered once the protocol's mode is learned",
       {"--probe", "--protocol", "modify-other-keys"},
       "tcsetattr:EIO@3",
       "the terminal's mode cannot be changed for the queries",
       true},
      {"the queries cannot be written",
       {"--probe"},
       "write:EIO@1",
       "the queries cannot be written: Input/output error",
       true},
      {"the mode cannot be put back",
       {"--probe"},
       "tcsetattr:EIO@2",
       "the terminal's mode could not be put back",
       false},
      {"standard output full, at the report's write",
       {"--probe"},
       "fwrite:ENOSPC@1",
       "standard output: No space left on device",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(kXterm);
    const std::string fault = c.fault;
    start(c.arguments, [fault] { injectFault(fault); });
    const std::optional<int> status = session_->waitForExit(deadlineIn());
    ASSERT_TRUE(status.has_value()) << "the inspector did not end";
    expectExitStatus(*status, 1);
    const std::string& output = session_->output();
    EXPECT_NE(
        output.find(onScreen("queue-demo-keys: " + std::string(c.said) + "\n")),
        std::string::npos)
        << output;
    EXPECT_EQ(output.find("device attributes:"), std::string::npos)
        << "a report: " << output;
    if (c.modeBack) {
      expectModeAsAtStart();
    }
  }
}

// A probe run as a job: the probe's fixture under a name of the job
// control tests, which valgrind, that does not stop on SIGTTIN, leaves out.
class KeysJobProbe : public KeysProbe {};

TEST_F(KeysJobProbe, LeftInTheBackgroundAsksNothingThereAndSaysSo) {
  // Started in the background by a shell (job_shell.h), it stops itself by
  // SIGTTIN, as its read would, before it asks anything. Sent on in the
  // background, or where SIGTTIN is ignored, as a shell without job
  // control starts it, it asks nothing there, says so, and reports each
  // query not asked.
  struct Case {
    const char* name;
    bool ignoresTtin;
  };
  const Case cases[] = {{"sent on in the background after its stop", false},
                        {"with SIGTTIN ignored", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShellLine shell;
    ShellOptions options{};
    options.background = true;
    options.putsItsModeOnStops = true;
    options.jobIgnoresTtin = c.ignoresTtin;
    options.command = keysCommand({"--probe"});
    play(kXterm);
    start({}, shell.shell(options));
    shell.jobStarted();
    if (!c.ignoresTtin) {
      shell.expectReport(ShellLine::signalReport("stopped", SIGTTIN));
      shell.tell("bg");
    }
    shell.expectReport("exited 0");
    ASSERT_TRUE(session_->waitForExit(deadlineIn()).has_value())
        << "the shell did not end";
    const std::string& output = session_->output();
    EXPECT_EQ(output.find('\x1b'), std::string::npos) << output;
    EXPECT_NE(output.find(onScreen(
                  "queue-demo-keys: not in the terminal's foreground: no "
                  "query asked\n")),
              std::string::npos)
        << output;
    EXPECT_NE(output.find(onScreen("device attributes: not asked")),
              std::string::npos)
        << output;
    expectModeAsAtStart();
  }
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
