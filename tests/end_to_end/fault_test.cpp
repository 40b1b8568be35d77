// The built program on a pseudo-terminal when one of its calls on the
// terminal fails, or the terminal does not do what it is told, at an exact
// point: faults that a real terminal shows only rarely, caused by the fault
// interposer (tests/support/interpose/interpose.c). Whatever fails, the program
// ends with -1 without reading a key in the terminal's own mode, and leaves the
// mode as it found it wherever it can still change it.

#include <sys/wait.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "fault_notes.h"
#include "inject_fault.h"
#include "pty_session.h"

namespace {

class InjectedFault : public Demo {
 protected:
  // Starts the program with `faults`, and reads its transcript.
  void startWith(const std::string& faults) {
    start([faults] { injectFault(faults); });
    if (!session_->readUntil(kScreen, deadlineIn())) {
      endTheTest("the transcript did not come; shown: " + session_->output());
    }
  }

  // Starts the program with `faults`, and waits until it waits for a key.
  void startWaitingWith(const std::string& faults) {
    startWaiting([faults] { injectFault(faults); });
  }

  // Starts the program with `faults`, presses a, and expects what the
  // program does where the faults change nothing a user sees: 97, nothing
  // echoed, the mode as at the start.
  void expectAReadAsIfNothingFailedWith(const std::string& faults) {
    startWaitingWith(faults);
    expectExitStatus(press("a"), 97);
    EXPECT_EQ(session_->output(), kScreen) << "the key was echoed";
    expectModeAsAtStart();
  }

  // Expects the program to end by itself with -1, having shown nothing but
  // the transcript.
  void expectEndWithMinusOne() {
    const std::optional<int> status = session_->waitForExit(deadlineIn());
    if (!status) {
      endTheTest("the program did not end");
    }
    expectExitStatus(*status, 255);
    EXPECT_EQ(session_->output(), kScreen);
  }
};

TEST_F(InjectedFault, IsCausedInTheProgram) {
  // The first call of all, the read of the user's mode, fails: without the
  // interposer in the program, the other tests here could pass for nothing.
  startWith("tcgetattr:EIO@1");
  expectEndWithMinusOne();
  expectModeAsAtStart();
}

TEST_F(InjectedFault, ForegroundCheckThatFailsEndsWithMinusOneAndNoChange) {
  // As a terminal hung up, or one that is not the program's controlling
  // terminal, answers: not a sign of the background, where the read would
  // go on in the user's mode, echo and all.
  for (const char* error : {"EIO", "ENOTTY", "ENXIO"}) {
    SCOPED_TRACE(error);
    startWith(std::string("tcgetpgrp:") + error);
    expectEndWithMinusOne();
    expectModeAsAtStart();
  }
}

TEST_F(InjectedFault, ForegroundCheckThatFailsFirstLeavesTheModeUntouched) {
  // Only the first check fails; a later one would answer. The program never
  // switched its key mode on, so it has no mode to put back: it ends with -1
  // without a single change of mode.
  FaultNotes changes;
  start([&changes] {
    injectFault("tcgetpgrp:EIO@1,tcsetattr:note", changes.programsEnd());
  });
  ASSERT_TRUE(session_->readUntil(kScreen, deadlineIn()))
      << "shown: " << session_->output();
  expectEndWithMinusOne();
  EXPECT_EQ(changes.all(deadlineIn()), std::vector<std::string>{})
      << "it changed the mode";
}

TEST_F(InjectedFault, ForegroundCheckInterruptedByASignalIsAskedAgain) {
  expectAReadAsIfNothingFailedWith("tcgetpgrp:EINTR@1");
}

TEST_F(InjectedFault, ForegroundCheckThatFailsInAHandlerLeavesTheTerminal) {
  // The first check, as the key mode goes on, is answered; the handler's,
  // as SIGTERM comes, is not. Whether the program is in the foreground
  // cannot be told, so its mode stays, and the signal ends it all the same.
  startWaitingWith("tcgetpgrp:EIO@2+");
  kill(session_->pid(), SIGTERM);
  const std::optional<int> status = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  ASSERT_TRUE(WIFSIGNALED(*status)) << "wait status " << *status;
  EXPECT_EQ(WTERMSIG(*status), SIGTERM);
  const termios now = session_->mode();
  EXPECT_EQ(now.c_lflag & (ICANON | ECHO), 0U) << "the mode was changed";
}

TEST_F(InjectedFault, ChangeOfModeInterruptedByASignalIsMadeAgain) {
  // tcsetattr fails with EINTR, having changed nothing, when a handler ran
  // during it: the change is made again, the switch to the key mode as well
  // as the putting back of the user's mode.
  struct Case {
    const char* name;
    const char* fault;
  };
  const Case cases[] = {
      {"the switch", "tcsetattr:EINTR@1"},
      {"the putting back", "tcsetattr:EINTR@2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectAReadAsIfNothingFailedWith(c.fault);
  }
}

TEST_F(InjectedFault, HandlerBetweenAFailedCallAndItsErrnoLeavesThatErrno) {
  // A call fails with EINTR, and a signal comes before the program looks at
  // errno; in the handler, the program's own change of mode fails, with
  // EIO. Once the handler is done, the program must still find EINTR, and
  // make its call again rather than give up over the handler's EIO. SIGTSTP
  // does not stop the program here, in an orphaned process group (see
  // GoesOnWaitingWhenTheStopKeyIsDiscardedInAnOrphanedGroup), but its
  // handler runs all the same.
  struct Case {
    const char* name;
    const char* faults;
  };
  const Case cases[] = {
      {"SIGCONT's handler, after the first foreground check",
       "tcgetpgrp:EINTR+CONT@1,tcsetattr:EIO@1"},
      {"SIGTSTP's handler, after the first read",
       "read:EINTR+TSTP@1,tcsetattr:EIO@2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectAReadAsIfNothingFailedWith(c.faults);
  }
}

TEST_F(InjectedFault, TerminalThatDropsAFlagOfTheKeyModeEndsWithTheModeBack) {
  // tcsetattr succeeds when any part of a change took: the terminal keeps
  // one flag of the user's mode, which the read must not go on with.
  struct Case {
    const char* name;
    std::string fault;
  };
  const Case cases[] = {
      {"echo kept", "tcsetattr:keeps-lflag=" + std::to_string(ECHO)},
      {"line input kept", "tcsetattr:keeps-lflag=" + std::to_string(ICANON)},
      {"signal keys kept", "tcsetattr:keeps-lflag=" + std::to_string(ISIG)},
      {"Enter turned into newline",
       "tcsetattr:keeps-iflag=" + std::to_string(ICRNL)},
      {"flow control kept", "tcsetattr:keeps-iflag=" + std::to_string(IXON)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startWith(c.fault);
    expectEndWithMinusOne();
    expectModeAsAtStart();
  }
}

TEST_F(InjectedFault, RestoreThatFailsEndsWithMinusOne) {
  // The key mode goes on and the key is read; then putting the user's mode
  // back fails, or the terminal does not take it all.
  const std::string faults[] = {
      "tcsetattr:EIO@2",
      "tcsetattr:keeps-lflag=" + std::to_string(ECHO) + "@2",
      "tcgetattr:EIO@3",
  };
  for (const std::string& fault : faults) {
    SCOPED_TRACE(fault);
    startWaitingWith(fault);
    expectExitStatus(press("a"), 255);
    EXPECT_EQ(session_->output(), kScreen) << "the key was echoed";
  }
}

TEST_F(InjectedFault, WaitThatFailsInTheMiddleOfAKeyEndsWithMinusOne) {
  // The first byte of a key is waited for in its read, each later one in
  // the wait for input: the wait that fails is the one after the bytes
  // typed here, and no key is made of what came before it.
  const std::string wait = QUEUE_DEMO_WAITS_IN_SELECT ? "select" : "poll";
  struct Case {
    const char* name;
    std::string typed;
    int failingWait;  // the wait that fails, counted from 1
  };
  const Case cases[] = {
      {"after Escape", "\x1b", 1},
      {"after a UTF-8 lead", "\xc3", 1},
      {"inside a sequence", "\x1b[1", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startWaitingWith(wait + ":EIO@" + std::to_string(c.failingWait));
    expectExitStatus(press(c.typed), 255);
    EXPECT_EQ(session_->output(), kScreen) << "a key was echoed";
    expectModeAsAtStart();
  }
}

TEST_F(InjectedFault, HangUpThatEndsTheInputEndsWithMinusOne) {
  // After vhangup, a read of the terminal returns 0 rather than failing
  // with EIO, as closing the terminal's other side makes it do.
  startWith("read:eof");
  expectEndWithMinusOne();
  expectModeAsAtStart();
}

}  // namespace
