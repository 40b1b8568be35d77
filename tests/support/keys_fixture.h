// The key inspector on a pseudo-terminal, for the end-to-end tests: started
// with its arguments, waiting for keys once its hint is on the screen, and
// ended by Ctrl+D. The checks on modes and exit statuses are the demo's
// (demo_fixture.h).

#ifndef TESTS_SUPPORT_KEYS_FIXTURE_H
#define TESTS_SUPPORT_KEYS_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "pty_session.h"
#include "same_mode.h"

// `text` as a terminal shows it: each newline as CR LF.
inline std::string onScreen(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    shown += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  return shown;
}

class Keys : public ::testing::Test {
 protected:
  // The hint that the inspector shows on its standard error, a terminal, as
  // it starts, with the name of the protocol it asks for and its terminal's
  // device.
  std::string hint(const std::string& protocol) const {
    return onScreen(
        "queue-demo-keys: press keys to see what the terminal sends "
        "(protocol " +
        protocol + ", terminal " + session_->terminalName() +
        "); Ctrl+D ends.\n");
  }

  void start(const std::vector<std::string>& arguments = {},
             const PtySession::ChildSetup& setup = {},
             const PtySession::ModeChange& modeChange = {}) {
    session_ =
        std::make_unique<PtySession>(keysCommand(arguments), setup, modeChange);
  }

  // Starts the inspector and waits until it waits for keys: its hint shown,
  // the key mode on.
  void startWaiting(const std::vector<std::string>& arguments = {},
                    const PtySession::ChildSetup& setup = {}) {
    start(arguments, setup);
    ASSERT_TRUE(session_->readUntil("Ctrl+D ends.\r\n", deadlineIn()))
        << "shown: " << session_->output();
    ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
  }

  // Types `ctrlD`, Ctrl+D in one of its forms, and returns the wait status
  // of the inspector's end.
  int endedStatus(const std::string& ctrlD = "\x04") {
    session_->type(ctrlD);
    const std::optional<int> status = session_->waitForExit(deadlineIn());
    EXPECT_TRUE(status.has_value()) << "the inspector did not end";
    return status.value_or(-1);
  }

  void expectModeAsAtStart() {
    EXPECT_TRUE(sameMode(session_->mode(), session_->modeAtStart()));
  }

  std::unique_ptr<PtySession> session_;
};

#endif  // TESTS_SUPPORT_KEYS_FIXTURE_H
