// What the end-to-end tests share: checks on terminal modes and exit
// statuses, and a fixture that runs the built program on a pseudo-terminal
// (the transcript it must show is in transcript.h).

#ifndef TESTS_DEMO_FIXTURE_H
#define TESTS_DEMO_FIXTURE_H

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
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
    ASSERT_TRUE(session_->readUntil(kScreen, deadlineIn()))
        << "shown: " << session_->output();
    ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
  }

  // Starts the program with its standard output elsewhere, and waits for
  // the key wait.
  void startWaitingWithOutputAway(const PtySession::ChildSetup& setup) {
    start(setup);
    ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
  }

  // Types `keys` and returns the wait status of the program's end.
  int press(const std::string& keys) {
    session_->type(keys);
    const std::optional<int> status = session_->waitForExit(deadlineIn());
    EXPECT_TRUE(status.has_value()) << "the program did not end";
    return status.value_or(-1);
  }

  void expectModeAsAtStart() {
    EXPECT_TRUE(sameMode(session_->mode(), session_->modeAtStart()));
  }

  std::unique_ptr<PtySession> session_;
};

#endif  // TESTS_DEMO_FIXTURE_H
