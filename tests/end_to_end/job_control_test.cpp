// The built program on a pseudo-terminal under signals: every signal that
// ends it during the key wait puts the terminal's mode back first, signals
// ignored or blocked at start stay so, and under a job-control shell it
// stops, goes on and ends as a user of a shell expects.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "demo_fixture.h"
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
    ASSERT_GT(job_, 0) << "the shell did not start the job";
    ASSERT_TRUE(session_->readUntil(kScreen, deadlineIn()))
        << "shown: " << session_->output();
  }

  void expectReport(const std::string& line) {
    EXPECT_EQ(shell_.nextReport(), line + "\n");
  }

  void tellShell(const std::string& command) { shell_.tell(command); }

  // Stops the waiting program with `signal`; the shell reports the stop,
  // and the terminal is back in a line mode.
  void stopWith(int signal) {
    kill(job_, signal);
    expectReport(signalReport("stopped", signal));
    EXPECT_TRUE(session_->waitForLineMode(deadlineIn()));
  }

  // Brings the stopped program to the foreground, where it must read its
  // key without showing it and put the mode back.
  void expectKeyReadInTheForeground() {
    tellShell("fg");
    ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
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
  std::array<int, 2> notes{-1, -1};
  ASSERT_EQ(pipe(notes.data()), 0);
  ShellOptions options{};
  options.fault = "tcsetattr:note";
  options.notes = notes[1];
  startJob(options);
  close(notes[1]);
  ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
  stopWith(SIGTSTP);
  expectKeyReadInTheForeground();
  expectReport("exited 97");
  // A handler's change may come in the middle of another's note, so the
  // notes are taken in any order.
  std::set<std::string> changes;
  for (std::string line = readLine(notes[0], deadlineIn()); !line.empty();
       line = readLine(notes[0], deadlineIn())) {
    EXPECT_TRUE(changes.insert(line).second) << "noted twice: " << line;
  }
  close(notes[0]);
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
  std::array<int, 2> notes{-1, -1};
  ASSERT_EQ(pipe(notes.data()), 0);
  startWaiting([&notes] {
    close(notes[0]);
    injectFault("tcsetattr:note@3", notes[1]);
  });
  close(notes[1]);
  kill(session_->pid(), SIGTSTP);
  EXPECT_EQ(readLine(notes[0], deadlineIn()), "tcsetattr 3\n");
  close(notes[0]);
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
    EXPECT_TRUE(session_->waitForLineMode(deadlineIn()));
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
