// The inspector's protocols on a pseudo-terminal whose far side plays a
// terminal (played_terminal.h): each session and probe asks the terminal
// where the mode it changes stands, DA1 alone first, and ends with
// modifyOtherKeys, the keypad, the cursor keys and kitty's flags as the
// terminal had them; the Linux console is sent no query that it takes as a
// command; a protocol refused or not confirmed is said at the start; keys
// typed while the queries are answered are the first reported.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "descriptor_pair.h"
#include "keys_fixture.h"
#include "ncurses_base.h"
#include "played_terminal.h"
#include "pty_session.h"

namespace {

// Each protocol that changes a mode, as --protocol names it.
const char* const kProtocols[] = {"kitty=31", "modify-other-keys",
                                  "modify-other-keys=1", "keypad"};

// A terminal, and the modes it starts with: those that it tells when
// asked, other than the inspector's own defaults, where it has such modes.
struct Start {
  const PlayedKind& kind;
  TerminalModes modes;
};

std::vector<Start> starts() {
  TerminalModes xterm;
  xterm.modifyOtherKeys = 1;       // as -xrm 'XTerm*modifyOtherKeys: 1'
  xterm.applicationKeypad = true;  // as -xrm 'XTerm*appkeypadDefault: true'
  xterm.applicationCursorKeys = true;
  TerminalModes kitty;
  kitty.kittyFlags = {5};  // an editor's push, left in force
  TerminalModes urxvt;
  urxvt.applicationKeypad = true;
  // mlterm does not tell the keypad's mode that ESC = sets, nor the Linux
  // console any: both start as terminals start.
  return {{kXterm, xterm},
          {kKitty, kitty},
          {kUrxvt, urxvt},
          {kMlterm, {}},
          {kLinuxConsole, {}}};
}

void expectModes(const TerminalModes& now, const TerminalModes& expected) {
  EXPECT_EQ(now.modifyOtherKeys, expected.modifyOtherKeys);
  EXPECT_EQ(now.applicationKeypad, expected.applicationKeypad);
  EXPECT_EQ(now.applicationCursorKeys, expected.applicationCursorKeys);
  EXPECT_EQ(now.kittyFlags, expected.kittyFlags);
  EXPECT_EQ(now.pointerMask, expected.pointerMask);
}

class KeysModes : public Keys {
 protected:
  // Runs the inspector with `arguments` on `start`'s terminal, and ends it
  // once its hint is out: by Ctrl+D, or by `signal` where it is not 0. A
  // probe ends by itself. `setup` runs in the child first.
  int run(const Start& start, const std::vector<std::string>& arguments,
          int signal = 0, const PtySession::ChildSetup& setup = {}) {
    play(start.kind, start.modes);
    Keys::start(arguments, setup);
    const bool probe = arguments.front() == "--probe";
    if (!probe) {
      if (!readUntilTheHint()) {
        endTheTest("no hint: " + session_->output());
      }
      if (signal != 0) {
        kill(session_->pid(), signal);
      } else {
        session_->type("\x04");
      }
    }
    const std::optional<int> status = session_->waitForExit(deadlineIn());
    if (!status) {
      endTheTest("the inspector did not end: " + session_->output());
    }
    return *status;
  }
};

TEST_F(KeysModes, EverySessionAndProbeLeavesTheModesAsTheTerminalHadThem) {
  // Each terminal's modes, as it answers for them, at Ctrl+D, before
  // SIGTERM ends the session, and after a probe under the protocol.
  for (const Start& start : starts()) {
    for (const char* protocol : kProtocols) {
      const std::vector<std::string> session = {"--protocol", protocol};
      const std::vector<std::string> probe = {"--probe", "--protocol",
                                              protocol};
      SCOPED_TRACE(std::string(start.kind.name) + ", " + protocol);
      {
        SCOPED_TRACE("a session to Ctrl+D");
        expectExitStatus(run(start, session), 0);
        expectModes(farSide().modes(), start.modes);
      }
      {
        SCOPED_TRACE("a session ended by SIGTERM");
        const int status = run(start, session, SIGTERM);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
            << "wait status " << status;
        expectModes(farSide().modes(), start.modes);
      }
      {
        SCOPED_TRACE("a probe");
        expectExitStatus(run(start, probe), 0);
        expectModes(farSide().modes(), start.modes);
      }
      expectModeAsAtStart();
    }
  }
}

TEST_F(KeysModes, AsksInTurnAndUndoesToWhatTheTerminalSaid) {
  // Each TERM below has an entry in ncurses-base, which the opening line
  // names, and for which the terminal's name is asked.
  const std::string missing = missingFromNcursesBase(
      {"xterm", "xterm-256color", "rxvt-unicode-256color", "linux", "vt100"});
  if (!missing.empty()) {
    GTEST_SKIP() << "no entry of " << missing << " where ncurses-base keeps it";
  }
  // All that the terminal is sent, standard output away: DA1 alone; the
  // mode's query, and the terminal's name, where the terminal reads
  // queries; the ask; the query again, to confirm; the hint; and at Ctrl+D
  // the undo, to the mode found, or to the terminal's initial one where
  // none was.
  TerminalModes xterm;
  xterm.modifyOtherKeys = 1;
  xterm.applicationKeypad = true;
  TerminalModes kitty;
  kitty.kittyFlags = {5};
  const std::string levelNotKnown = "its initial level goes back";
  const std::string keypadNotKnown = "the numeric keypad goes back";
  struct Case {
    const char* name;
    Start start;
    const char* protocol;
    const char* term;
    std::string before;             // what comes before the hint
    std::vector<std::string> said;  // in the hint, of the protocol
    std::string undo;
    const char* terminfo;  // in the hint
  };
  const Case cases[] = {
      {"xterm, modifyOtherKeys at 1",
       {kXterm, xterm},
       "modify-other-keys=2",
       "xterm",
       kDa + "\x1b[?4m" + kName + kDa + "\x1b[>4;2m" + "\x1b[?4m" + kDa,
       {},
       "\x1b[>4;1m",
       "Terminfo: xterm"},
      {"xterm, the keypad in application mode",
       {kXterm, xterm},
       "keypad",
       "xterm",
       kDa + "\x1b[?66$p" + kName + kDa + "\x1b=" + "\x1b[?66$p" + kDa,
       {},
       "\x1b=",
       "Terminfo: xterm"},
      {"kitty, over an editor's flags",
       {kKitty, kitty},
       "kitty=31",
       "xterm-256color",
       kDa + "\x1b[?u" + kName + kDa + "\x1b[>31u" + "\x1b[?u" + kDa,
       {},
       "\x1b[<u",
       "Terminfo: xterm-256color"},
      {"urxvt, kitty's protocol asked for",
       {kUrxvt, {}},
       "kitty=1",
       "rxvt-unicode-256color",
       kDa + "\x1b[?u" + kName + kDa + "\x1b[>1u" + "\x1b[?u" + kDa,
       {"kitty=1 not confirmed"},
       "\x1b[<u",
       "Terminfo: rxvt-unicode-256color"},
      {"the Linux console, as it answers DA1",
       {kLinuxConsole, {}},
       "modify-other-keys=2",
       "xterm",
       kDa + "\x1b[>4;2m",
       {"modify-other-keys=2 not confirmed", levelNotKnown},
       "\x1b[>4m",
       "Terminfo: xterm"},
      {"TERM linux, whatever the terminal answers",
       {kXterm, xterm},
       "modify-other-keys=2",
       "linux",
       kDa + "\x1b[>4;2m",
       {"modify-other-keys=2 not confirmed", levelNotKnown},
       "\x1b[>4m",
       "Terminfo: linux"},
      {"a terminal that answers nothing, after DA1's wait",
       {kSilent, {}},
       "keypad",
       "vt100",
       kDa + "\x1b=",
       {"keypad not confirmed", keypadNotKnown},
       "\x1b>",
       "Terminfo: vt100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string term = c.term;
    expectExitStatus(run(c.start, {"--protocol", c.protocol}, 0,
                         [term] {
                           setenv("TERM", term.c_str(), 1);
                           redirect(STDOUT_FILENO, "/dev/null", O_WRONLY);
                         }),
                     0);
    EXPECT_TRUE(session_->readUntil(c.undo, deadlineIn()));
    const std::string& output = session_->output();
    ASSERT_GE(output.size(), c.before.size() + c.undo.size()) << output;
    EXPECT_EQ(output.substr(0, c.before.size()), c.before);
    EXPECT_EQ(output.substr(output.size() - c.undo.size()), c.undo);
    expectHint(output.substr(c.before.size(),
                             output.size() - c.before.size() - c.undo.size()),
               c.protocol, c.said, c.terminfo);
  }
}

TEST_F(KeysModes, SaysAProtocolRefusedOrNotConfirmedAtTheStart) {
  // In the hint, where standard error is a terminal; alone where it is
  // not; and with --json, as an object before the first report.
  struct Case {
    const char* name;
    const PlayedKind& kind;
    const char* protocol;
    const char* said;  // a word or two of what the hint says, if anything
    const char* inForce;
  };
  const Case cases[] = {
      {"kitty's protocol in kitty", kKitty, "kitty=1", "", "true"},
      {"modifyOtherKeys in xterm", kXterm, "modify-other-keys=2", "", "true"},
      {"kitty's protocol refused", kRefusing, "kitty=31",
       "kitty=31 refused: the terminal answers flags 0", "false"},
      {"modifyOtherKeys refused", kRefusing, "modify-other-keys=2",
       "modify-other-keys=2 refused: the terminal answers level 0", "false"},
      {"kitty's protocol in xterm", kXterm, "kitty=1", "kitty=1 not confirmed",
       "null"},
      {"the keypad in mlterm, which answers for a mode of its own", kMlterm,
       "keypad", "keypad not confirmed", "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Start start{c.kind, {}};
    const std::vector<std::string> said =
        *c.said == '\0' ? std::vector<std::string>{}
                        : std::vector<std::string>{c.said};
    {
      SCOPED_TRACE("standard error a terminal");
      expectExitStatus(run(start, {"--protocol", c.protocol}), 0);
      expectHint(hintShown(), c.protocol, said);
    }
    {
      SCOPED_TRACE("standard error a pipe");
      DescriptorPair stderrPipe;
      ASSERT_EQ(pipe(stderrPipe.ends.data()), 0);
      const int writeEnd = stderrPipe.ends[1];
      const int readEnd = stderrPipe.ends[0];
      play(c.kind);
      Keys::start({"--protocol", c.protocol}, [writeEnd, readEnd] {
        dup2(writeEnd, STDERR_FILENO);
        close(writeEnd);
        close(readEnd);
      });
      stderrPipe.closeEnd(1);
      // Standard output is the terminal: a report there tells that the
      // session has begun, and so has said what it had to.
      session_->type("a");
      ASSERT_TRUE(session_->readUntil("shows 97", deadlineIn()))
          << session_->output();
      session_->type("\x04");
      ASSERT_TRUE(session_->waitForExit(deadlineIn()).has_value());
      std::vector<std::string> lines;
      for (std::string line = readLine(readEnd, deadlineIn()); !line.empty();
           line = readLine(readEnd, deadlineIn())) {
        lines.push_back(line);
      }
      if (said.empty()) {
        EXPECT_EQ(lines, std::vector<std::string>{});
      } else {
        // What the hint would say of the protocol, alone on its line.
        ASSERT_EQ(lines.size(), 1U) << testing::PrintToString(lines);
        EXPECT_EQ(lines[0].rfind(std::string("queue-demo-keys: ") + c.said, 0),
                  0U)
            << lines[0];
        EXPECT_EQ(lines[0].back(), '\n');
      }
    }
    {
      SCOPED_TRACE("--json");
      expectExitStatus(run(start, {"--json", "--protocol", c.protocol}), 0);
      const std::string object = std::string(R"({"protocol":{"asked":")") +
                                 c.protocol + R"(","in_force":)" + c.inForce +
                                 "}}\r\n";
      const std::string shown = hintShown();
      expectHint(shown, c.protocol, said);
      EXPECT_NE(session_->output().find(shown + object), std::string::npos)
          << session_->output();
    }
  }
}

TEST_F(KeysModes, ReportsKeysTypedWhileTheQueriesWereAnsweredFirst) {
  // x typed before DA1's first answer, y among the answers after the ask:
  // both read with the answers, neither lost, and reported first, in the
  // order typed, before the z typed once the session is on.
  start({"--json", "--protocol", "modify-other-keys"},
        [] { redirect(STDERR_FILENO, "/dev/null", O_WRONLY); });
  PlayedTerminal xterm(kXterm, {});
  bool typed = false;
  session_->answerWith([&xterm, &typed](std::string_view output) {
    std::string answer = xterm.take(output);
    const std::string confirmed = "\x1b[>4;2m";
    if (!typed && !answer.empty()) {
      typed = true;
      answer = "x" + answer;  // before DA1's first answer
    } else if (answer.compare(0, confirmed.size(), confirmed) == 0) {
      answer.insert(confirmed.size(), "y");  // after the ask's confirmation
    }
    return answer;
  });
  ASSERT_TRUE(session_->readUntil(R"({"protocol")", deadlineIn()))
      << session_->output();
  session_->type("z\x04");
  ASSERT_TRUE(session_->waitForExit(deadlineIn()).has_value());
  const std::string& output = session_->output();
  const std::size_t x = output.find(R"("bytes":[120])");
  const std::size_t y = output.find(R"("bytes":[121])");
  const std::size_t z = output.find(R"("bytes":[122])");
  EXPECT_NE(x, std::string::npos) << output;
  EXPECT_LT(output.find(R"({"protocol":{"asked":"modify-other-keys=2",)"
                        R"("in_force":true}})"),
            x);
  EXPECT_LT(x, y) << output;
  EXPECT_LT(y, z) << output;
  EXPECT_NE(z, std::string::npos) << output;
}

}  // namespace
