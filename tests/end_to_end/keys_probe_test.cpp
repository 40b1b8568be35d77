// The inspector's --probe on a pseudo-terminal whose far side plays the
// terminal (played_terminal.h): as xterm, as kitty, as the Linux console,
// which answers DA1 alone, or not at all. DA1 goes first, alone, and the
// other queries only to a terminal that answered it, and not as a VT102.
// Each ends in time, as soon as the last DA1 answer comes or else after the
// wait, with the terminal's mode as found and every byte of the answers
// read.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "keys_fixture.h"
#include "ncurses_base.h"
#include "played_terminal.h"
#include "pty_session.h"

namespace {

// What --probe writes to the terminal: DA1 alone; then kitty's flags,
// modifyOtherKeys, the cursor keys' and the keypad's modes, the name and
// version, and DA1 last.
const std::string kDa = "\x1b[c";
const std::string kQueries = "\x1b[?u\x1b[?4m\x1b[?1$p\x1b[?66$p\x1b[>0q\x1b[c";

// The hint on standard error, a terminal, with the protocol's name.
std::string probeHint(const std::string& protocol) {
  return onScreen(
      "queue-demo-keys: asking the terminal what it supports "
      "(protocol " +
      protocol + ").\n");
}

// The terminfo entry's line and field where TERM is not set, as the
// fixture leaves it.
const std::string kNoEntryLine = "terminfo: none, as TERM is not set\n";
const std::string kNoEntryField =
    R"("terminfo":{"term":null,"found":false,"description":null,)"
    R"("why":"unset","another_terminal":null},)";

const std::string kXtermReport =
    "kitty's keyboard protocol: not answered\n"
    "modifyOtherKeys: level 0, off\n"
    "cursor keys: normal: Up sends ESC [ A\n"
    "keypad: numeric: its keys send their digits and signs\n"
    "terminal: XTerm(379)\n" +
    kNoEntryLine +
    "device attributes: 64;1;2;6;9;15;16;17;18;21;22;28, the last answer\n";

const std::string kNotAsked =
    "kitty's keyboard protocol: not asked\n"
    "modifyOtherKeys: not asked\n"
    "cursor keys: not asked\n"
    "keypad: not asked\n"
    "terminal: not asked\n";

const std::string kNothingReport =
    kNotAsked + kNoEntryLine +
    "device attributes: not answered within 1 s: no other query asked\n"
    "nothing answered: this terminal answers none of the queries\n";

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

// Where the far side answers, the inspector ends as soon as the last DA1
// answer comes, well before its wait of 1 s from the queries would end.
constexpr std::chrono::milliseconds kWait(1000);

// In the child: the terminal named linux, as the Linux console is.
void termLinux() { setenv("TERM", "linux", 1); }

TEST_F(KeysProbe, ShowsWhatATerminalAnswersAndEndsAtItsDeviceAttributes) {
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
    std::string queries;  // all written after DA1 alone
    std::string report;   // on standard output, the terminal
  };
  const Case cases[] = {
      {"as xterm does", kXterm, {"--probe"}, {}, kQueries, kXtermReport},
      {"as xterm does, in JSON",
       kXterm,
       {"--probe", "--json"},
       {},
       kQueries,
       "{\"probe\":{\"kitty\":null,\"modify_other_keys\":0,"
       "\"cursor_keys\":\"normal\",\"keypad\":\"numeric\","
       "\"terminal\":\"XTerm(379)\"," +
           kNoEntryField +
           "\"device_attributes\":\"64;1;2;6;9;15;16;17;18;21;22;28\","
           "\"other_bytes\":[]}}\n"},
      {"as kitty does",
       kKitty,
       {"--probe"},
       {},
       kQueries,
       "kitty's keyboard protocol: flags 0, none: keys come as without the "
       "protocol\n"
       "modifyOtherKeys: not answered\n"
       "cursor keys: normal: Up sends ESC [ A\n"
       "keypad: not answered\n"
       "terminal: kitty(0.26.5)\n" +
           kNoEntryLine + "device attributes: 62;, the last answer\n"},
      {"as kitty does, in JSON",
       kKitty,
       {"--json", "--probe"},
       {},
       kQueries,
       "{\"probe\":{\"kitty\":0,\"modify_other_keys\":null,"
       "\"cursor_keys\":\"normal\",\"keypad\":null,"
       "\"terminal\":\"kitty(0.26.5)\"," +
           kNoEntryField +
           "\"device_attributes\":\"62;\","
           "\"other_bytes\":[]}}\n"},
      {"as the Linux console does, DA1 alone",
       kLinuxConsole,
       {"--probe"},
       {},
       "",
       kNotAsked + kNoEntryLine +
           "device attributes: 6, a VT102, as the Linux console answers, "
           "which takes some queries as commands: no other query asked\n"},
      {"as the Linux console does, in JSON",
       kLinuxConsole,
       {"--probe", "--json"},
       {},
       "",
       "{\"probe\":{\"kitty\":null,\"modify_other_keys\":null,"
       "\"cursor_keys\":null,\"keypad\":null,\"terminal\":null," +
           kNoEntryField +
           "\"device_attributes\":\"6\",\"other_bytes\":[]}}\n"},
      {"with TERM linux, whatever answers DA1",
       kXterm,
       {"--probe"},
       termLinux,
       "",
       kNotAsked + "terminfo: linux\n" +
           "device attributes: 64;1;2;6;9;15;16;17;18;21;22;28; "
           "TERM is linux, the Linux console, which takes some "
           "queries as commands: no other query asked\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(c.kind);
    const Ended ended = probe(c.arguments, c.setup);
    expectExitStatus(ended.status, 0);
    EXPECT_LT(ended.afterQueries, kWait);
    expectShown(probeHint("legacy") + kDa + c.queries + onScreen(c.report));
    expectAsFoundAndAllRead(ended.terminal);
    // The Linux console took none of them as a command.
    EXPECT_EQ(farSide().modes().pointerMask, 0);
  }
}

TEST_F(KeysProbe, ShowsKeysTypedBeforeAndAmongTheAnswersAsNoAnswer) {
  // a typed before DA1's first answer, Up among the others.
  PlayedTerminal xterm(kXterm, {});
  bool typed = false;
  start({"--probe"});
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
  expectShown(probeHint("legacy") + kDa + kQueries +
              onScreen(kXtermReport +
                       "read too, and no answer: 61 1b 5b 41  a ESC [ A\n"));
  expectAsFoundAndAllRead(terminal);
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
    const std::string report =
        json ? "{\"probe\":{\"kitty\":null,\"modify_other_keys\":null,"
               "\"cursor_keys\":null,\"keypad\":null,\"terminal\":null," +
                   kNoEntryField +
                   "\"device_attributes\":null,\"other_bytes\":[]}}\n"
             : kNothingReport;
    expectShown(probeHint("legacy") + kDa + onScreen(report));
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
    std::string written;  // after the hint, before the report
    std::string report;
  };
  const Case cases[] = {
      {"kitty=31",
       "kitty=31",
       kKitty,
       {},
       kDa + "\x1b[?u" + kDa + "\x1b[>31u" + kQueries + "\x1b[<u",
       "kitty's keyboard protocol: flags 31, disambiguate escape codes (1), "
       "report event types (2), report alternate keys (4), report all keys "
       "as escape codes (8), report associated text (16)\n"
       "modifyOtherKeys: not answered\n"
       "cursor keys: normal: Up sends ESC [ A\n"
       "keypad: not answered\n"
       "terminal: kitty(0.26.5)\n" +
           kNoEntryLine + "device attributes: 62;, the last answer\n"},
      {"modify-other-keys", "modify-other-keys=2", kXterm, level1,
       kDa + "\x1b[?4m" + kDa + "\x1b[>4;2m" + kQueries + "\x1b[>4;1m",
       "kitty's keyboard protocol: not answered\n"
       "modifyOtherKeys: level 2, on for every key with a modifier\n"
       "cursor keys: normal: Up sends ESC [ A\n"
       "keypad: numeric: its keys send their digits and signs\n"
       "terminal: XTerm(379)\n" +
           kNoEntryLine +
           "device attributes: 64;1;2;6;9;15;16;17;18;21;22;28, the last "
           "answer\n"},
      {"keypad", "keypad", kXterm, keypad,
       kDa + "\x1b[?66$p" + kDa + "\x1b=" + kQueries + "\x1b=",
       "kitty's keyboard protocol: not answered\n"
       "modifyOtherKeys: level 0, off\n"
       "cursor keys: normal: Up sends ESC [ A\n"
       "keypad: application: its keys send ESC O and a letter\n"
       "terminal: XTerm(379)\n" +
           kNoEntryLine +
           "device attributes: 64;1;2;6;9;15;16;17;18;21;22;28, the last "
           "answer\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protocol);
    play(c.kind, c.modes);
    const Ended ended = probe({"--probe", "--protocol", c.protocol});
    expectExitStatus(ended.status, 0);
    EXPECT_LT(ended.afterQueries, kWait);
    expectShown(probeHint(c.shown) + c.written + onScreen(c.report));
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
