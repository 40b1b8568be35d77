// What the end-to-end tests share: checks on terminal modes and exit
// statuses, the end of a test at a wait that failed, and a fixture that runs
// the built program on a pseudo-terminal (the transcript it must show is in
// transcript.h).

#ifndef TESTS_DEMO_FIXTURE_H
#define TESTS_DEMO_FIXTURE_H

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "pty_session.h"
#include "same_mode.h"
#include "transcript.h"

inline void expectExitStatus(int status, int expected) {
  ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
  EXPECT_EQ(WEXITSTATUS(status), expected);
}

// In the child: puts `path` in place of standard stream `fd`.
inline void redirect(int fd, const char* path, int flags) {
  const int file = open(path, flags);
  dup2(file, fd);
  close(file);
}

// What endTheTest throws; the test runner catches it as the test's end.
class TestEnded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fails the test with `why`, under the SCOPED_TRACE of the case it is in,
// and ends the test there, for what leaves the rest of it nothing to do but
// run out its deadlines: a wait that did not see what it waited for (the
// program hangs, or ended too soon), or a shell that is gone. A plain
// assertion in a helper would end only the helper, and each later wait
// would run out in turn, and so would each later case of a table, past
// ctest's timeout, with no case named.
[[noreturn]] inline void endTheTest(const std::string& why) {
  ADD_FAILURE() << why;
  throw TestEnded("ended at: " + why);
}

// A session that has shown the whole transcript and waits for its key.
class Demo : public ::testing::Test {
 protected:
  void start(const PtySession::ChildSetup& setup = {},
             const PtySession::ModeChange& modeChange = {}) {
    session_ = std::make_unique<PtySession>(demoCommand(), setup, modeChange);
  }

  // Starts the program and waits until it waits for a key, the transcript
  // on the screen.
  void startWaiting(const PtySession::ChildSetup& setup = {},
                    const PtySession::ModeChange& modeChange = {}) {
    start(setup, modeChange);
    if (!session_->readUntil(kScreen, deadlineIn())) {
      endTheTest("the transcript did not come; shown: " + session_->output());
    }
    if (!session_->waitForKeyMode(deadlineIn())) {
      endTheTest("the program did not switch to its key mode");
    }
  }

  // Starts the program with its standard output elsewhere, and waits for
  // the key wait.
  void startWaitingWithOutputAway(const PtySession::ChildSetup& setup) {
    start(setup);
    if (!session_->waitForKeyMode(deadlineIn())) {
      endTheTest("the program did not switch to its key mode");
    }
  }

  // Types `keys` and returns the wait status of the program's end.
  int press(const std::string& keys) {
    session_->type(keys);
    const std::optional<int> status = session_->waitForExit(deadlineIn());
    if (!status) {
      endTheTest("the program did not end");
    }
    return *status;
  }

  void expectModeAsAtStart() {
    EXPECT_TRUE(sameMode(session_->mode(), session_->modeAtStart()));
  }

  std::unique_ptr<PtySession> session_;
};

#endif  // TESTS_DEMO_FIXTURE_H
