// The inspector's keyboard protocols on a pseudo-terminal, its far side
// played as a terminal that takes the protocol (played_terminal.h): each
// asked for once the key mode is on and undone once, at Ctrl+D and before
// each signal that ends it, a crash among them; undone for a stop and asked
// again on the continue, from the foreground only, under a shell with job
// control.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "inject_fault.h"
#include "job_shell.h"
#include "keys_fixture.h"
#include "pty_session.h"

namespace {

// A protocol as --protocol names it and as the hint shows it, the terminal
// that takes it, which starts with its mode at its default, the query for
// where that mode stands, and what the terminal must be sent to ask for the
// protocol and to undo it.
struct Protocol {
  const char* name;
  const char* shown;
  const PlayedKind& terminal;
  const char* query;
  const char* ask;
  const char* undo;
};

const Protocol kProtocols[] = {
    {"kitty", "kitty=1", kKitty, "\x1b[?u", "\x1b[>1u", "\x1b[<u"},
    {"kitty=31", "kitty=31", kKitty, "\x1b[?u", "\x1b[>31u", "\x1b[<u"},
    {"modify-other-keys", "modify-other-keys=2", kXterm, "\x1b[?4m",
     "\x1b[>4;2m", "\x1b[>4;0m"},
    {"modify-other-keys=1", "modify-other-keys=1", kXterm, "\x1b[?4m",
     "\x1b[>4;1m", "\x1b[>4;0m"},
    {"keypad", "keypad", kXterm, "\x1b[?66$p", "\x1b=", "\x1b>"},
};

// The asks and undos of `protocol` in `output`, in the order written:
// "ask ask undo" for two asks and an undo.
std::string askedAndUndone(const std::string& output,
                           const Protocol& protocol) {
  std::string written;
  for (std::size_t at = 0; at < output.size(); ++at) {
    for (const auto& [text, word] :
         {std::pair{protocol.ask, "ask"}, std::pair{protocol.undo, "undo"}}) {
      if (output.compare(at, std::strlen(text), text) == 0) {
        written += (written.empty() ? "" : " ") + std::string(word);
      }
    }
  }
  return written;
}

void noCoreFile() {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

class KeysProtocol : public Keys {
 protected:
  // Each protocol, undone before each of `signals` ends the inspector by
  // that signal, with the mode put back too.
  template <std::size_t N>
  void expectUndoneBeforeEach(const int (&signals)[N]) {
    for (const Protocol& protocol : kProtocols) {
      for (const int signal : signals) {
        SCOPED_TRACE(std::string(protocol.name) + ", " + strsignal(signal));
        startAsking(protocol, noCoreFile);
        kill(session_->pid(), signal);
        const std::optional<int> status = session_->waitForExit(deadlineIn());
        if (!status) {
          endTheTest("the inspector did not end");
        }
        ASSERT_TRUE(WIFSIGNALED(*status)) << "wait status " << *status;
        EXPECT_EQ(WTERMSIG(*status), signal);
        EXPECT_EQ(askedAndUndone(session_->output(), protocol), "ask undo");
        expectModeAsAtStart();
      }
    }
  }

  // What the terminal is sent at the start of a session under `protocol`:
  // where its mode stands, asked in turn after DA1; the ask; the query
  // again, to confirm it; then the hint.
  std::string askedAtTheStart(const Protocol& protocol) const {
    const std::string query = protocol.query;
    return kDa + query + kDa + protocol.ask + query + kDa +
           hint(protocol.shown);
  }

  // Starts the inspector with `protocol`, on the terminal that takes it,
  // and waits until it has asked for it.
  void startAsking(const Protocol& protocol,
                   const PtySession::ChildSetup& setup = {}) {
    play(protocol.terminal);
    startWaiting({"--protocol", protocol.name}, setup);
    ASSERT_TRUE(session_->readUntil(protocol.ask, deadlineIn()))
        << "not asked for: " << session_->output();
  }
};

TEST_F(KeysProtocol, IsAskedForOnceAndUndoneAtCtrlD) {
  for (const Protocol& protocol : kProtocols) {
    SCOPED_TRACE(protocol.name);
    startAsking(protocol);
    session_->type("a");
    ASSERT_TRUE(session_->readUntil("shows 97", deadlineIn()));
    expectExitStatus(endedStatus(), 0);
    const std::string& output = session_->output();
    EXPECT_EQ(askedAndUndone(output, protocol), "ask undo");
    EXPECT_EQ(output.rfind(askedAtTheStart(protocol), 0), 0U)
        << "not asked for at the start: " << output;
    const std::string undo = protocol.undo;
    EXPECT_EQ(output.compare(output.size() - undo.size(), undo.size(), undo), 0)
        << "not undone at the end: " << output;
    expectModeAsAtStart();
  }
}

TEST_F(KeysProtocol, IsUndoneBeforeEachSignalThatEndsTheInspector) {
  // SIGHUP sent while the terminal is still there.
  const int signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
  expectUndoneBeforeEach(signals);
}

TEST_F(KeysProtocol, IsUndoneBeforeTheSignalOfAFaultEndsTheInspector) {
  // As a crash ends it.
  const int signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
  expectUndoneBeforeEach(signals);
}

TEST_F(KeysProtocol, ReadsWhatItSendsAfterCtrlDBeforeUndoingIt) {
  // kitty, with event types, sends Ctrl+D's releases too, which would come
  // to the shell in its encoding: they are read, and reported, first, as
  // read by no program.
  const Protocol& kitty = kProtocols[1];
  startAsking(kitty);
  const int terminal = session_->openTerminal();
  ASSERT_GE(terminal, 0);
  session_->type("\x1b[100;5u\x1b[100;5:3u\x1b[57442;5:3u");
  expectExitStatus(endedStatus(""), 0);
  // With the terminal held open here too, its last output is read until it
  // has come.
  EXPECT_TRUE(session_->readUntil(kitty.undo, deadlineIn()));
  const std::string& output = session_->output();
  const std::string release =
      onScreen("  no key press, and no program reads it after Ctrl+D\n");
  const std::string afterEnd = onScreen(
      "  after Ctrl+D, before the protocol is undone: in its encoding, for no "
      "program\n");
  const std::string end =
      onScreen("  Ctrl+D: the end\n") +
      onScreen("Ctrl+d released: 1b 5b 31 30 30 3b 35 3a 33 75  ") +
      "ESC [ 1 0 0 ; 5 : 3 u\r\n" + afterEnd;
  const std::string leftCtrl =
      onScreen("Left Ctrl released: 1b 5b 35 37 34 34 32 3b 35 3a 33 75  ") +
      "ESC [ 5 7 4 4 2 ; 5 : 3 u\r\n" + afterEnd;
  EXPECT_NE(output.find(leftCtrl), std::string::npos) << output;
  EXPECT_NE(output.find(end), std::string::npos) << output;
  EXPECT_EQ(output.substr(output.size() - release.size() - 4),
            release + kitty.undo)
      << output;
  EXPECT_EQ(askedAndUndone(output, kitty), "ask undo");
  expectModeAsAtStart();
  EXPECT_EQ(pendingInput(terminal, 0, deadlineIn()), "");
}

TEST_F(KeysProtocol, SaysTheEndOnceWhereCtrlDComesAgainAfterIt) {
  // A second Ctrl+D read after the first, before the protocol is undone,
  // ends nothing: no program reads it, as none reads the other keys then.
  struct Case {
    const char* name;
    std::string again;
  };
  const Case cases[] = {
      {"kitty's repeat of Ctrl+D", "\x1b[100;5:2u"},
      {"Ctrl+D typed again", "\x1b[100;5u"},
  };
  const Protocol& kitty = kProtocols[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startAsking(kitty);
    session_->type("\x1b[100;5u" + c.again);
    expectExitStatus(endedStatus(""), 0);
    ASSERT_TRUE(session_->readUntil(kitty.undo, deadlineIn()));
    const std::string& output = session_->output();
    const std::string end = onScreen("  Ctrl+D: the end\n");
    const std::size_t first = output.find(end);
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find(end, first + 1), std::string::npos) << output;
    const std::string last =
        onScreen("  value 4, but no program reads it after Ctrl+D\n") +
        kitty.undo;
    ASSERT_GE(output.size(), last.size()) << output;
    EXPECT_EQ(output.substr(output.size() - last.size()), last) << output;
  }
}

TEST_F(KeysProtocol, LegacyAsksTheTerminalForNothing) {
  // With TERM not set, as the fixture starts it, there is no terminfo entry
  // to hold the terminal's name against (keys_terminfo_test.cpp asks it).
  startWaiting({"--protocol", "legacy"});
  session_->type("\x1bOM");
  ASSERT_TRUE(session_->readUntil("shows 13", deadlineIn()));
  expectExitStatus(endedStatus(), 0);
  EXPECT_EQ(session_->output().find('\x1b'), std::string::npos)
      << session_->output();
}

TEST_F(KeysProtocol, AsksWholeOrNotAtAllWhereItsWriteFailsOrIsCut) {
  // Standard error is away, so that the inspector writes to the terminal
  // its queries and its requests alone: DA1, then kitty's query with DA1,
  // then the ask, its third write. Queries whose write failed go
  // unanswered, and the session goes on; an ask whose write failed is not
  // in force, and is not undone; a write cut short, or interrupted by a
  // signal, is taken up until all of it went.
  struct Case {
    const char* name;
    const char* fault;
    const char* written;
  };
  const Case cases[] = {
      {"the first queries' write failed", "write:EIO@1", "ask undo"},
      {"the ask's write failed", "write:EIO@3", ""},
      {"every write cut to a byte", "write:short@1+", "ask undo"},
      {"the ask's write interrupted", "write:EINTR@3", "ask undo"},
  };
  const Protocol& kitty = kProtocols[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fault = c.fault;
    play(kitty.terminal);
    start({"--protocol", kitty.name}, [fault] {
      injectFault(fault);
      redirect(STDERR_FILENO, "/dev/null", O_WRONLY);
    });
    ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
    session_->type("a");
    ASSERT_TRUE(session_->readUntil("shows 97", deadlineIn()))
        << "shown: " << session_->output();
    expectExitStatus(endedStatus(), 0);
    EXPECT_EQ(askedAndUndone(session_->output(), kitty), c.written);
    expectModeAsAtStart();
  }
}

// The inspector with a protocol, run as a job by the shell (job_shell.h),
// which puts its own mode on the terminal while the job is stopped.
class KeysJob : public KeysProtocol {
 protected:
  void startJob(const Protocol& protocol, bool background,
                const std::string& fault = "") {
    ShellOptions options{};
    options.background = background;
    options.fault = fault;
    options.putsItsModeOnStops = true;
    options.command = keysCommand({"--protocol", protocol.name});
    play(protocol.terminal);
    start({}, shell_.shell(options));
    job_ = shell_.jobStarted();
    // The hint comes once the terminal has said whether the protocol is in
    // force: in the background, the inspector asks it nothing before it is
    // brought to the foreground, and a fault may stop it before.
    if (!background && fault.empty() && !readUntilTheHint()) {
      endTheTest("the hint did not come; shown: " + session_->output());
    }
  }

  void expectReport(const std::string& line) { shell_.expectReport(line); }

  // Brings the stopped inspector to the foreground, where it reads a, and
  // ends at Ctrl+D with the mode as at the start.
  void expectKeysReadInTheForeground() {
    const std::size_t before = session_->output().size();
    shell_.tell("fg");
    ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
    session_->type("a");
    ASSERT_TRUE(session_->readUntil(
        [before](const std::string& output) {
          return output.find("shows 97", before) != std::string::npos;
        },
        deadlineIn()));
    session_->type("\x04");
    expectReport("exited 0");
    // The shell ends as its job did, and all the job wrote is in by then.
    const std::optional<int> shellEnded = session_->waitForExit(deadlineIn());
    ASSERT_TRUE(shellEnded.has_value()) << "the shell did not end";
    expectExitStatus(*shellEnded, 0);
    expectModeAsAtStart();
  }

  // Reads until the terminal has been sent `written` of `protocol` (as
  // askedAndUndone tells it); false if the deadline passed first.
  bool readUntilSent(const Protocol& protocol, const std::string& written) {
    return session_->readUntil(
        [&](const std::string& output) {
          return askedAndUndone(output, protocol) == written;
        },
        deadlineIn());
  }

  // What the terminal has been sent of `protocol` up to now, as
  // askedAndUndone tells it: all the inspector wrote before a mark that
  // the test writes to the terminal now, and reads back.
  std::string sentUpToNow(const Protocol& protocol) {
    const int terminal = session_->openTerminal();
    const std::string mark = "<the test's mark>";
    if (terminal < 0 ||
        write(terminal, mark.data(), mark.size()) !=
            static_cast<ssize_t>(mark.size()) ||
        !session_->readUntil(mark, deadlineIn())) {
      ADD_FAILURE() << "the mark did not come back";
      return "?";
    }
    const std::string& output = session_->output();
    return askedAndUndone(output.substr(0, output.find(mark)), protocol);
  }

  pid_t job_ = -1;
  ShellLine shell_;
};

TEST_F(KeysJob, UndoesItForAStopAndAsksAgainOnlyWhereItUndidIt) {
  // SIGTSTP reaches the inspector's handler, which undoes the protocol
  // before the stop, and SIGCONT asks for it again. SIGSTOP stops it with
  // no handler run: the protocol stays asked for, and is not asked twice.
  struct Stop {
    int signal;
    const char* whileStopped;  // what the terminal was sent up to the stop
    const char* written;       // and in all
  };
  const Stop stops[] = {{SIGTSTP, "ask undo", "ask undo ask undo"},
                        {SIGSTOP, "ask", "ask undo"}};
  for (const Protocol& protocol : kProtocols) {
    for (const Stop& stop : stops) {
      SCOPED_TRACE(std::string(protocol.name) + ", " + strsignal(stop.signal));
      startJob(protocol, false);
      ASSERT_TRUE(session_->readUntil(protocol.ask, deadlineIn()));
      kill(job_, stop.signal);
      expectReport(ShellLine::signalReport("stopped", stop.signal));
      EXPECT_TRUE(session_->waitForLineMode(deadlineIn()));
      EXPECT_TRUE(readUntilSent(protocol, stop.whileStopped))
          << "sent: " << askedAndUndone(session_->output(), protocol);
      expectKeysReadInTheForeground();
      EXPECT_EQ(askedAndUndone(session_->output(), protocol), stop.written);
    }
  }
}

TEST_F(KeysJob, StartedInTheBackgroundAsksOnlyOnceInTheForeground) {
  // It stops itself by SIGTTIN, as its read would stop it, before it asks
  // the terminal anything.
  for (const Protocol& protocol : kProtocols) {
    SCOPED_TRACE(protocol.name);
    startJob(protocol, true);
    expectReport(ShellLine::signalReport("stopped", SIGTTIN));
    EXPECT_EQ(askedAndUndone(session_->output(), protocol), "");
    expectModeAsAtStart();
    expectKeysReadInTheForeground();
    EXPECT_EQ(askedAndUndone(session_->output(), protocol), "ask undo");
  }
}

TEST_F(KeysJob, StartedInTheBackgroundWithSigttinIgnoredAsksNothingAndEnds) {
  // As a shell without job control starts it with `&`: its stop by SIGTTIN
  // is ignored, so it stays in the background, where it asks the terminal
  // nothing, says so, and its read fails.
  ShellOptions options{};
  options.background = true;
  options.jobIgnoresTtin = true;
  options.command = keysCommand({"--protocol", "kitty"});
  play(kKitty);
  start({}, shell_.shell(options));
  job_ = shell_.jobStarted();
  expectReport("exited 1");
  const std::optional<int> shellEnded = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(shellEnded.has_value()) << "the shell did not end";
  const std::string& output = session_->output();
  EXPECT_EQ(output.find('\x1b'), std::string::npos) << output;
  EXPECT_NE(output.find(onScreen(
                "queue-demo-keys: not in the terminal's foreground: no query "
                "asked\n")),
            std::string::npos)
      << output;
  EXPECT_NE(output.find(onScreen("queue-demo-keys: the terminal went away\n")),
            std::string::npos)
      << output;
  expectModeAsAtStart();
}

TEST_F(KeysJob, StoppedBeforeItsAskAndGoneOnInTheBackgroundAsksNothingThere) {
  // The stop comes right after a key mode took, as its read-back ends: that
  // of the queries before the ask, or the session's, before the ask. In the
  // background, the terminal is the foreground job's: the inspector stops
  // itself by SIGTTIN before it asks anything there, and the ask waits for
  // its way back to the foreground.
  // The far side answers only while the test reads the terminal: before
  // the wait for the shell's report, the test reads until the queries that
  // come before the stop.
  struct Stop {
    const char* name;
    const char* fault;  // tcgetattr's calls: the terminal opened, then
                        // each key mode's on and off
    std::string queriesBefore;
  };
  const Stop stops[] = {
      {"in the key mode of the queries", "tcgetattr:stop@2", ""},
      {"in the session's key mode", "tcgetattr:stop@4", kDa + "\x1b[?u" + kDa},
  };
  const Protocol& kitty = kProtocols[0];
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    startJob(kitty, false, stop.fault);
    ASSERT_TRUE(session_->readUntil(stop.queriesBefore, deadlineIn()));
    expectReport(ShellLine::signalReport("stopped", SIGSTOP));
    shell_.tell("bg");
    expectReport(ShellLine::signalReport("stopped", SIGTTIN));
    EXPECT_EQ(sentUpToNow(kitty), "");
    expectKeysReadInTheForeground();
    // The terminal held open by the test, its last output is read until it
    // has come.
    EXPECT_TRUE(readUntilSent(kitty, "ask undo"))
        << "sent: " << askedAndUndone(session_->output(), kitty);
  }
}

TEST_F(KeysJob, EndingInTheBackgroundUndoesNothingThere) {
  // The first read of its session fails, and a stop comes before the
  // inspector sees it; it goes on in the background, where it ends, the
  // terminal's keyboard left as the foreground job has it. Each byte of
  // kitty's answers before is a read of its own: DA1's, the flags' with
  // DA1's before the ask, and after it.
  const Protocol& kitty = kProtocols[0];
  const std::string answers =
      "\x1b[?62;c"
      "\x1b[?0u\x1b[?62;c"
      "\x1b[?1u\x1b[?62;c";
  startJob(kitty, false, "read:EIO+STOP@" + std::to_string(answers.size() + 1));
  // The last queries read, and so answered, before the wait for the shell.
  ASSERT_TRUE(session_->readUntil(kitty.ask + std::string("\x1b[?u") + kDa,
                                  deadlineIn()));
  expectReport(ShellLine::signalReport("stopped", SIGSTOP));
  shell_.tell("bg");
  expectReport("exited 1");
  EXPECT_EQ(sentUpToNow(kitty), "ask");
  const std::optional<int> shellEnded = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(shellEnded.has_value()) << "the shell did not end";
  expectModeAsAtStart();
}

}  // namespace
