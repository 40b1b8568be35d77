// The key inspector on a pseudo-terminal, for the end-to-end tests: started
// with its arguments, waiting for keys once its hint is on the screen, and
// ended by Ctrl+D, with a terminal played at the far side where the test
// asks for one (played_terminal.h). The checks on modes and exit statuses
// are the demo's (demo_fixture.h).

#ifndef TESTS_SUPPORT_KEYS_FIXTURE_H
#define TESTS_SUPPORT_KEYS_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "played_terminal.h"
#include "pty_session.h"
#include "same_mode.h"

// The queries that the inspector writes before its protocol's, as a far
// side reads them: DA1, alone first and after each other query, and
// XTVERSION, the terminal's name and version, asked where there is a
// terminfo entry to hold the name against.
inline const std::string kDa = "\x1b[c";
inline const std::string kName = "\x1b[>0q";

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
  // it starts, with the name of the protocol it asks for, its terminal's
  // device, the terminfo entry it read (`terminfo`), or why it read none, and
  // what it says of the protocol, if anything.
  std::string hint(const std::string& protocol,
                   const std::string& warnings = "",
                   const std::string& terminfo = kNoEntry) const {
    return onScreen(
        "queue-demo-keys: press keys to see what the terminal sends "
        "(protocol " +
        protocol + ", terminal " + session_->terminalName() +
        "); Ctrl+D ends. " + terminfo + "." +
        (warnings.empty() ? "" : " " + warnings) + "\n");
  }

  // Expects `shown` to be the hint whole, with the name of `protocol` and
  // what it says of terminfo, and after it each of `said`: a word or two of
  // each thing it says of the protocol, whose words are the unit tests'
  // (protocol_modes_test.cpp); or nothing after it, where `said` is empty.
  void expectHint(const std::string& shown, const std::string& protocol,
                  const std::vector<std::string>& said,
                  const std::string& terminfo = kNoEntry) const {
    const std::string plain = hint(protocol, "", terminfo);
    const std::string head = plain.substr(0, plain.size() - 2);  // no CR LF
    ASSERT_GE(shown.size(), plain.size()) << shown;
    EXPECT_EQ(shown.substr(0, head.size()), head);
    EXPECT_EQ(shown.substr(shown.size() - 2), "\r\n");
    const std::string warnings =
        shown.substr(head.size(), shown.size() - plain.size());
    EXPECT_EQ(warnings.find('\n'), std::string::npos) << "not one line";
    if (said.empty()) {
      EXPECT_EQ(warnings, "");
    }
    for (const std::string& words : said) {
      EXPECT_NE(warnings.find(words), std::string::npos)
          << "not said: " << words << " in: " << shown;
    }
  }

  // The hint's line in the inspector's output so far, CR LF and all; empty
  // where it has not come whole.
  std::string hintShown() const {
    const std::string& output = session_->output();
    const std::size_t begins = output.find("queue-demo-keys: press keys");
    const std::size_t end =
        begins == std::string::npos ? begins : output.find("\r\n", begins);
    return end == std::string::npos ? ""
                                    : output.substr(begins, end + 2 - begins);
  }

  // What the hint says of terminfo where TERM is not set, as start() leaves
  // it.
  static constexpr const char* kNoEntry =
      "No terminfo entry, as TERM is not set; the reports name no key "
      "capability";

  // Reads until the hint has come whole, its end of line too; false if the
  // deadline passed first.
  bool readUntilTheHint() {
    return session_->readUntil(
        [](const std::string& output) {
          const std::size_t ends = output.find("Ctrl+D ends.");
          return ends != std::string::npos &&
                 output.find("\r\n", ends) != std::string::npos;
        },
        deadlineIn());
  }

  // Plays `kind` at the far side, from `modes`, for each start from now on;
  // without it, the far side answers nothing, or what the test types.
  void play(const PlayedKind& kind, const TerminalModes& modes = {}) {
    kind_ = kind;
    modes_ = modes;
  }

  // Starts the inspector with TERM not set, unless `setup` sets it: the test
  // runner's own is not the test's. With no terminfo entry to read, the
  // reports are the decoder's alone, and a legacy session writes nothing to
  // the terminal; keys_terminfo_test.cpp sets TERM to the types of real
  // terminals.
  void start(const std::vector<std::string>& arguments = {},
             const PtySession::ChildSetup& setup = {},
             const PtySession::ModeChange& modeChange = {}) {
    const PtySession::ChildSetup withTerm = [setup] {
      unsetenv("TERM");
      if (setup) {
        setup();
      }
    };
    session_ = std::make_unique<PtySession>(keysCommand(arguments), withTerm,
                                            modeChange);
    if (kind_) {
      played_ = std::make_unique<PlayedTerminal>(*kind_, modes_);
      PlayedTerminal* played = played_.get();
      session_->answerWith(
          [played](std::string_view output) { return played->take(output); });
    }
  }

  // The terminal played at the far side, as it stands now.
  const PlayedTerminal& farSide() const { return *played_; }

  // Starts the inspector and waits until it waits for keys: its hint shown,
  // the key mode on.
  void startWaiting(const std::vector<std::string>& arguments = {},
                    const PtySession::ChildSetup& setup = {}) {
    start(arguments, setup);
    ASSERT_TRUE(readUntilTheHint()) << "shown: " << session_->output();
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

 private:
  std::optional<PlayedKind> kind_;
  TerminalModes modes_;
  std::unique_ptr<PlayedTerminal> played_;
};

#endif  // TESTS_SUPPORT_KEYS_FIXTURE_H
