// The built program on a pseudo-terminal under signals: every signal that
// ends it during the key wait puts the terminal's mode back first, signals
// ignored or blocked at start stay so, and under a job-control shell (this
// test's own, and a real one for a pipeline) it stops, goes on and ends as
// a user of a shell expects.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "descriptor_pair.h"
#include "fault_notes.h"
#include "inject_fault.h"
#include "job_shell.h"
#include "pty_session.h"

namespace {

// Every signal whose default action ends a process, where it exists: those
// that ask a process to end, those that report a fault or a limit reached
// (which end it with a core file), and the real-time ones.
const int kTerminatingSignals[] = {
    SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGALRM,
    SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
#ifdef SIGRTMIN
const int kRealTimeSignals[] = {SIGRTMIN, SIGRTMIN + 1, SIGRTMAX - 1, SIGRTMAX};
#endif
const int kFaultSignals[] = {
    SIGSEGV,   SIGBUS, SIGFPE,  SIGILL,  SIGTRAP,
    SIGABRT,   SIGSYS, SIGXCPU, SIGXFSZ,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

void noCoreFile() {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

// Sends each of `signals` to the program while it waits for its key.
class EndingSignal : public Demo {
 protected:
  template <std::size_t N>
  void expectEachEndsItWithTheModeBack(const int (&signals)[N]) {
    for (const int signal : signals) {
      SCOPED_TRACE(strsignal(signal));
      startWaiting(noCoreFile);
      kill(session_->pid(), signal);
      const std::optional<int> status = session_->waitForExit(deadlineIn());
      ASSERT_TRUE(status.has_value()) << "the program did not end";
      ASSERT_TRUE(WIFSIGNALED(*status)) << "wait status " << *status;
      EXPECT_EQ(WTERMSIG(*status), signal);
      expectModeAsAtStart();
    }
  }
};

TEST_F(EndingSignal, ThatAsksItToEndPutsTheModeBackAndEndsIt) {
  expectEachEndsItWithTheModeBack(kTerminatingSignals);
}

TEST_F(EndingSignal, OfAFaultPutsTheModeBackAndEndsIt) {
  expectEachEndsItWithTheModeBack(kFaultSignals);
}

#ifdef SIGRTMIN
TEST_F(EndingSignal, OfRealTimePutsTheModeBackAndEndsIt) {
  expectEachEndsItWithTheModeBack(kRealTimeSignals);
}
#endif

TEST_F(Demo, KeepsSignalsIgnoredAtStartIgnored) {
  // As a shell starts a program with nohup, or in the background without
  // job control.
  const int ignored[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGALRM};
  startWaiting([&ignored] {
    for (const int signal : ignored) {
      std::signal(signal, SIG_IGN);
    }
  });
  for (const int signal : ignored) {
    kill(session_->pid(), signal);
  }
  expectExitStatus(press("a"), 97);
  expectModeAsAtStart();
}

TEST_F(Demo, KeepsSignalsBlockedAtStartBlocked) {
  const int blocked[] = {SIGINT, SIGTERM, SIGUSR1};
  startWaiting([&blocked] {
    sigset_t set{};
    sigemptyset(&set);
    for (const int signal : blocked) {
      sigaddset(&set, signal);
    }
    sigprocmask(SIG_BLOCK, &set, nullptr);
  });
  for (const int signal : blocked) {
    kill(session_->pid(), signal);
  }
  expectExitStatus(press("a"), 97);
  expectModeAsAtStart();
}

// The program run as a job by the shell (job_shell.h).
class Job : public Demo {
 protected:
  // Starts the shell, and the program under it, afresh.
  void startJob(const ShellOptions& options) {
    start(shell_.shell(options));
    job_ = shell_.jobStarted();
    if (!session_->readUntil(kScreen, deadlineIn())) {
      endTheTest("the transcript did not come; shown: " + session_->output());
    }
  }

  void expectReport(const std::string& line) { shell_.expectReport(line); }

  void tellShell(const std::string& command) { shell_.tell(command); }

  // Stops the waiting program with `signal`; the shell reports the stop,
  // and the terminal is back in a line mode.
  void stopWith(int signal) {
    kill(job_, signal);
    expectReport(signalReport("stopped", signal));
    if (!session_->waitForLineMode(deadlineIn())) {
      endTheTest("the terminal did not come back to a line mode");
    }
  }

  // Brings the stopped program to the foreground, where it must read its
  // key without showing it and put the mode back.
  void expectKeyReadInTheForeground() {
    tellShell("fg");
    if (!session_->waitForKeyMode(deadlineIn())) {
      endTheTest("the program did not switch to its key mode again");
    }
    expectExitStatus(press("a"), 97);
    EXPECT_EQ(session_->output(), kScreen) << "the key was echoed";
    expectModeAsAtStart();
  }

  static std::string signalReport(const char* what, int signal) {
    return ShellLine::signalReport(what, signal);
  }

  pid_t job_ = -1;

 private:
  ShellLine shell_;
};

TEST_F(Job, StartedInTheBackgroundStopsOnTheTerminalAndEndsOnKill) {
  // Its read of the terminal stops it, as it stops other terminal programs,
  // before it changes anything; also where a change of mode from the
  // background would not stop it.
  for (const bool ignoresTtou : {false, true}) {
    SCOPED_TRACE(ignoresTtou ? "SIGTTOU ignored" : "SIGTTOU as by default");
    startJob({true, false, ignoresTtou});
    expectReport(signalReport("stopped", SIGTTIN));
    expectModeAsAtStart();
    tellShell("kill");
    expectReport(signalReport("signaled", SIGTERM));
    expectModeAsAtStart();
  }
}

TEST_F(Job, StartedInTheBackgroundReadsTheKeyOnceInTheForeground) {
  startJob({true, false});
  expectReport(signalReport("stopped", SIGTTIN));
  expectKeyReadInTheForeground();
  expectReport("exited 97");
}

TEST_F(Job, StopsWithTheModeBackAndGoesOnWaitingEachTimeItIsContinued) {
  startJob({false, false});
  ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("stop " + std::to_string(round));
    stopWith(SIGTSTP);
    expectModeAsAtStart();
    tellShell("fg");
    ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
  }
  expectExitStatus(press("a"), 97);
  EXPECT_EQ(session_->output(), kScreen);
  expectModeAsAtStart();
}

TEST_F(Job, SwitchesItsModeOnAgainAfterAStopItCannotCatch) {
  // The shell puts its own mode, with echo and line input, on the terminal
  // while the program is stopped. SIGCONT continues a stopped program
  // whatever its action, so the program must hear of it however it found
  // SIGCONT at its start.
  for (const Disposition sigcont :
       {Disposition::kDefault, Disposition::kIgnored, Disposition::kBlocked}) {
    SCOPED_TRACE(std::string("SIGCONT ") + nameOf(sigcont));
    ShellOptions options{};
    options.putsItsModeOnStops = true;
    options.jobContinue = sigcont;
    startJob(options);
    ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
    stopWith(SIGSTOP);
    expectKeyReadInTheForeground();
    expectReport("exited 97");
  }
}

TEST_F(Job, ChangesTheModeOnceForEachStepOfAStopAndContinue) {
  // Its changes of mode: the switch, the saved mode put back for SIGTSTP,
  // the switch again once continued, and the saved mode put back at the
  // end; none twice.
  FaultNotes notes;
  ShellOptions options{};
  options.fault = "tcsetattr:note";
  options.notes = notes.programsEnd();
  startJob(options);
  ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
  stopWith(SIGTSTP);
  expectKeyReadInTheForeground();
  expectReport("exited 97");
  // A handler's change may come in the middle of another's note, so the
  // notes are taken in any order.
  std::set<std::string> changes;
  for (const std::string& note : notes.all(deadlineIn())) {
    EXPECT_TRUE(changes.insert(note).second) << "noted twice: " << note;
  }
  EXPECT_EQ(changes, (std::set<std::string>{"tcsetattr 1\n", "tcsetattr 2\n",
                                            "tcsetattr 3\n", "tcsetattr 4\n"}));
}

TEST_F(Job, ContinuedInTheBackgroundWaitsForTheForegroundToRead) {
  startJob({false, true});
  ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
  stopWith(SIGSTOP);
  tellShell("bg");
  // From the background, its next use of the terminal is its read, which
  // stops it; it does not touch the mode there, even where the stop came
  // between its switch of mode and its look at the result.
  expectReport(signalReport("stopped", SIGTTIN));
  expectModeAsAtStart();
  expectKeyReadInTheForeground();
}

TEST_F(Job, StoppedBetweenItsReadAndItsRestoreEndsInTheBackgroundByTheMode) {
  // The key is read; the program stops before it puts its mode back, and
  // goes on in the background. There it may only look at the terminal: it
  // ends with the key's value only if it finds the user's mode there, and
  // leaves whatever mode it finds. SIGTSTP's handler puts the user's mode
  // back before the stop; after a SIGSTOP the shell's mode is there.
  struct Case {
    const char* name;
    const char* fault;  // the stop, right after the read of the key
    int stop;
    bool shellHasItsOwnMode;  // else it puts the user's own back on stops
    const char* end;          // as the shell reports it
  };
  const Case cases[] = {
      {"SIGSTOP, then the shell's own mode", "read:stop@1", SIGSTOP, true,
       "exited 255"},
      {"SIGSTOP, then the user's mode put back by the shell", "read:stop@1",
       SIGSTOP, false, "exited 97"},
      {"SIGTSTP, then the shell's own mode", "read:pass+TSTP@1", SIGTSTP, true,
       "exited 97"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShellOptions options{};
    options.hasItsOwnMode = c.shellHasItsOwnMode;
    options.putsItsModeOnStops = !c.shellHasItsOwnMode;
    options.fault = c.fault;
    startJob(options);
    ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
    session_->type("a");
    expectReport(signalReport("stopped", c.stop));
    tellShell("bg");
    expectReport(c.end);
    const termios shells = c.shellHasItsOwnMode
                               ? shellsOwnMode(session_->modeAtStart())
                               : session_->modeAtStart();
    EXPECT_TRUE(sameMode(session_->mode(), shells));
  }
}

TEST_F(Job, StoppedInItsRestoreAfterTheLookEndsInTheModeItPutBack) {
  // The user's mode is back, and read back as such, when the program stops
  // (the third tcgetattr: the save, the look after the switch, this one).
  // Continued in the foreground, it ends with its key: the read is over, so
  // its key mode must not go on again.
  ShellOptions options{};
  options.putsItsModeOnStops = true;
  options.fault = "tcgetattr:stop@3";
  startJob(options);
  ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
  session_->type("a");
  expectReport(signalReport("stopped", SIGSTOP));
  tellShell("fg");
  expectReport("exited 97");
  expectModeAsAtStart();
}

TEST_F(Job, StartedInTheBackgroundAndEndedAtFgLeavesTheShellsMode) {
  // Its read stopped it before it switched any mode on. The shell puts its
  // own mode on, sends SIGINT, then brings the program to the foreground,
  // where the signal ends it: it has no mode of its own to put back, and
  // must leave the shell's.
  ShellOptions options{};
  options.background = true;
  options.hasItsOwnMode = true;
  startJob(options);
  expectReport(signalReport("stopped", SIGTTIN));
  tellShell("signal " + std::to_string(SIGINT));
  tellShell("fg");
  expectReport(signalReport("signaled", SIGINT));
  EXPECT_TRUE(
      sameMode(session_->mode(), shellsOwnMode(session_->modeAtStart())));
}

TEST_F(Job, GoesOnAfterSigtstpWhereSigcontHasAHandlerOfItsOwn) {
  // SIGCONT has a handler when the read starts, a preloaded library's (the
  // interposer's): the program leaves it in place, so it is the program's
  // SIGTSTP handler that must switch the key mode on again once the program
  // is continued, and the library's handler must still hear of SIGCONT.
  FaultNotes notes;
  ShellOptions options{};
  options.putsItsModeOnStops = true;
  options.fault = "handle:CONT";
  options.notes = notes.programsEnd();
  startJob(options);
  ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
  stopWith(SIGTSTP);
  expectKeyReadInTheForeground();
  expectReport("exited 97");
  EXPECT_EQ(notes.all(deadlineIn()),
            std::vector<std::string>{"handled CONT 1\n"});
}

TEST_F(Job, EndingInTheBackgroundAfterAStopLeavesTheShellsMode) {
  // Stopped, then continued in the background, the program ends there
  // without putting its mode over the shell's, nor stopping to put its own
  // back: killed while its read stops it, or, with SIGTTIN ignored, when
  // that read fails, with -1. Where SIGTTOU is ignored, a change of mode
  // from the background would not stop it either, but would put its mode
  // over the shell's.
  struct Step {
    const char* command;  // to the shell
    std::string report;   // what the shell then reports
  };
  struct Case {
    const char* name;
    bool ignoresTtin;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"killed",
       false,
       {{"bg", signalReport("stopped", SIGTTIN)},
        {"kill", signalReport("signaled", SIGTERM)}}},
      {"its read fails", true, {{"bg", "exited 255"}}},
  };
  for (const Case& c : cases) {
    for (const bool ignoresTtou : {false, true}) {
      const char* ttou = ignoresTtou ? "ignored" : "as by default";
      SCOPED_TRACE(std::string(c.name) + ", SIGTTOU " + ttou);
      ShellOptions options{};
      options.hasItsOwnMode = true;
      options.jobIgnoresTtin = c.ignoresTtin;
      options.jobIgnoresTtou = ignoresTtou;
      startJob(options);
      ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
      stopWith(SIGSTOP);
      for (const Step& step : c.steps) {
        tellShell(step.command);
        expectReport(step.report);
      }
      EXPECT_TRUE(
          sameMode(session_->mode(), shellsOwnMode(session_->modeAtStart())));
    }
  }
}

TEST_F(Job, StartedInTheBackgroundWithTheReadsStopIgnoredEndsWithMinusOne) {
  // As a shell without job control starts `queue-demo &`: the read fails
  // at once, and the mode stays as it was.
  ShellOptions options{};
  options.background = true;
  options.jobIgnoresTtin = true;
  startJob(options);
  expectReport("exited 255");
  expectModeAsAtStart();
  EXPECT_EQ(session_->output(), kScreen);
}

TEST_F(Job, GoesOnWaitingWhenTheStopKeyIsDiscardedInAnOrphanedGroup) {
  // Started as its session's leader, as a terminal window starts a program
  // in place of a shell, the program's process group has no parent in the
  // session: it is orphaned, and the kernel discards SIGTSTP there rather
  // than stop it. The program puts its mode back for the stop (its second
  // change of mode), then, still there, switches the key mode on again (its
  // third), which it notes, and reads its key.
  FaultNotes notes;
  startWaiting(
      [end = notes.programsEnd()] { injectFault("tcsetattr:note@3", end); });
  kill(session_->pid(), SIGTSTP);
  EXPECT_EQ(notes.next(deadlineIn()), "tcsetattr 3\n");
  expectExitStatus(press("a"), 97);
  EXPECT_EQ(session_->output(), kScreen) << "the key was echoed";
  expectModeAsAtStart();
}

TEST_F(Demo, ReadsItsKeyAsTheSecondCommandOfAForegroundPipeline) {
  // `echo | queue-demo` under a real shell with job control (sh -m): the
  // pipeline is the foreground job, in a process group of its own that its
  // first command leads. The program is in the terminal's foreground
  // without leading its group.
  startWaiting([] {
    std::vector<std::string> command = {"sh", "-m", "-c", "echo | \"$@\"",
                                        "sh"};
    for (const std::string& word : demoCommand()) {
      command.push_back(word);
    }
    execCommand(command);
  });
  expectExitStatus(press("a"), 97);
  EXPECT_EQ(session_->output(), kScreen) << "the key was echoed";
  expectModeAsAtStart();
}

// The program run as a job that a stop stops right after its first change
// of mode, before it checks the change; the shell puts its own mode on
// meanwhile.
class JobStoppedBetweenSwitchAndCheck : public Job {
 protected:
  void SetUp() override {
    ShellOptions options{};
    options.putsItsModeOnStops = true;
    options.fault = "tcsetattr:stop@1";
    startJob(options);
    expectReport(signalReport("stopped", SIGSTOP));
    if (!session_->waitForLineMode(deadlineIn())) {
      endTheTest("the terminal did not come back to a line mode");
    }
  }
};

TEST_F(JobStoppedBetweenSwitchAndCheck, ThenForegroundReadsTheKey) {
  // Continued in the foreground, the program switches the key mode on
  // again and reads its key.
  expectKeyReadInTheForeground();
  expectReport("exited 97");
}

TEST_F(JobStoppedBetweenSwitchAndCheck, ThenBackgroundWaitsForTheForeground) {
  // Continued in the background, the program sees the shell's mode where
  // it looks for its own: it asks again where it stands, and leaves the
  // switch to its return to the foreground. Its read stops it meanwhile.
  tellShell("bg");
  expectReport(signalReport("stopped", SIGTTIN));
  expectModeAsAtStart();
  expectKeyReadInTheForeground();
  expectReport("exited 97");
}

}  // namespace
