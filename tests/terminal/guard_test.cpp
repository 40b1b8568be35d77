// ModeGuard: the mode put back when the stack runs out, by the crash
// handler on its alternate stack, and when a broken pipe ends the program;
// and a keyboard request asked and undone
// with the key mode, through an end, a stop and a continue. Each child that
// ends, stops or crashes runs apart, on a terminal of its own.

#include "terminal/guard.h"

#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <optional>
#include <string>

#include "mode.h"
#include "new_terminal.h"
#include "pty_session.h"
#include "same_mode.h"

namespace terminal {
namespace {

// Never equal to a depth: what keeps the compiler from calling the
// recursion below endless, or turning it into a loop.
volatile int gDepthNeverReached = -1;

// Uses up the stack, a frame of a few hundred bytes at a time, until it is
// gone.
int recurseForever(int depth) {
  volatile char frame[256];
  frame[0] = static_cast<char>(depth);
  if (depth == gDepthNeverReached) {
    return 0;
  }
  return recurseForever(depth + 1) + frame[0];
}

TEST(ModeGuard, PutsTheModeBackWhenTheStackRunsOut) {
  const OpenTerminal open;
  const Terminal& terminal = open.terminal();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The terminal as the child's controlling terminal, the child in its
    // foreground, so that the key mode goes on.
    if (setsid() < 0 || ioctl(terminal.fd, TIOCSCTTY, 0) != 0) {
      _exit(2);
    }
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // A small stack, used up soon.
    const rlim_t small = rlim_t{1024} * 1024;
    const rlimit stack{small, small};
    setrlimit(RLIMIT_STACK, &stack);
    ModeGuard guard(terminal.fd, terminal.saved);
    termios now{};
    if (!guard.enter() || tcgetattr(terminal.fd, &now) != 0 ||
        (now.c_lflag & (ICANON | ECHO)) != 0) {
      _exit(3);
    }
    _exit(recurseForever(0));
  }
  const std::optional<int> ended = waitForChild(child, deadlineIn());
  ASSERT_TRUE(ended.has_value());
  ASSERT_TRUE(WIFSIGNALED(*ended)) << "wait status " << *ended;
  EXPECT_EQ(WTERMSIG(*ended), SIGSEGV);
  termios now{};
  ASSERT_EQ(tcgetattr(terminal.fd, &now), 0);
  EXPECT_TRUE(sameMode(now, terminal.saved)) << "the key mode is still on";
}

TEST(ModeGuard, PutsTheModeBackWhenABrokenPipeEndsTheProgram) {
  // A program that leaves SIGPIPE at its default, as the demonstration
  // and the inspector do not, and writes into a pipe nobody reads.
  const OpenTerminal open;
  const Terminal& terminal = open.terminal();
  int pipeEnds[2] = {-1, -1};
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setsid() < 0 || ioctl(terminal.fd, TIOCSCTTY, 0) != 0) {
      _exit(2);
    }
    signal(SIGPIPE, SIG_DFL);
    close(pipeEnds[0]);
    ModeGuard guard(terminal.fd, terminal.saved);
    if (!guard.enter()) {
      _exit(3);
    }
    const char byte = 'x';
    for (;;) {
      if (write(pipeEnds[1], &byte, 1) < 0) {
        _exit(4);  // the write failed, and no signal ended the program
      }
    }
  }
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  const std::optional<int> ended = waitForChild(child, deadlineIn());
  ASSERT_TRUE(ended.has_value());
  ASSERT_TRUE(WIFSIGNALED(*ended)) << "wait status " << *ended;
  EXPECT_EQ(WTERMSIG(*ended), SIGPIPE);
  termios now{};
  ASSERT_EQ(tcgetattr(terminal.fd, &now), 0);
  EXPECT_TRUE(sameMode(now, terminal.saved)) << "the key mode is still on";
}

// In a child: makes `terminal` its controlling terminal, with the child in
// its foreground, as a session of its own, whose process group is orphaned.
// Ends the child with status 2 if it cannot.
void controlOrExit(const Terminal& terminal) {
  if (setsid() < 0 || ioctl(terminal.fd, TIOCSCTTY, 0) != 0) {
    _exit(2);
  }
}

// Everything written to the terminal so far, from its other side.
std::string writtenTo(const OpenTerminal& open) {
  std::string written;
  while (readableBy(open.otherSide(), Clock::now())) {
    std::array<char, 256> buffer{};
    const ssize_t count = read(open.otherSide(), buffer.data(), buffer.size());
    if (count <= 0) {
      break;
    }
    written.append(buffer.data(), static_cast<std::size_t>(count));
  }
  return written;
}

// What a child does between enter and leave, as the key read would meet it.
enum class Meanwhile {
  kNothing,
  kStopThatIsDiscarded,  // SIGTSTP, which an orphaned group does not stop at
  kStopUncaught,         // SIGSTOP, then SIGCONT from the test
  kEndingSignal,         // SIGTERM: the child ends there
};

TEST(ModeGuard, AsksForTheRequestWithTheKeyModeAndUndoesItOnce) {
  struct Case {
    const char* name;
    KeyModeRequest request;
    Meanwhile meanwhile;
    const char* written;
  };
  const Case cases[] = {
      {"an enter and a leave",
       {"<ask>", "<undo>"},
       Meanwhile::kNothing,
       "<ask><undo>"},
      {"no request", {}, Meanwhile::kNothing, ""},
      {"an undo with no ask, never written",
       {"", "<undo>"},
       Meanwhile::kNothing,
       ""},
      {"an undo with no ask, through a stop discarded",
       {"", "<undo>"},
       Meanwhile::kStopThatIsDiscarded,
       ""},
      {"a stop discarded, the request undone for it and asked again",
       {"<ask>", "<undo>"},
       Meanwhile::kStopThatIsDiscarded,
       "<ask><undo><ask><undo>"},
      {"a stop no handler saw, the request left in force",
       {"<ask>", "<undo>"},
       Meanwhile::kStopUncaught,
       "<ask><undo>"},
      {"an end by a signal",
       {"<ask>", "<undo>"},
       Meanwhile::kEndingSignal,
       "<ask><undo>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OpenTerminal open;
    const Terminal& terminal = open.terminal();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      controlOrExit(terminal);
      ModeGuard guard(terminal.fd, terminal.saved, c.request);
      if (!guard.enter()) {
        _exit(3);
      }
      switch (c.meanwhile) {
        case Meanwhile::kNothing:
          break;
        case Meanwhile::kStopThatIsDiscarded:
          raise(SIGTSTP);
          break;
        case Meanwhile::kStopUncaught:
          raise(SIGSTOP);
          break;
        case Meanwhile::kEndingSignal:
          raise(SIGTERM);
          // cppcheck-suppress unreachableCode ; where SIGTERM did not end it
          _exit(4);
      }
      termios now{};
      if (tcgetattr(terminal.fd, &now) != 0 || !hasKeyMode(now)) {
        _exit(5);
      }
      _exit(guard.leave() ? 0 : 6);
    }
    if (c.meanwhile == Meanwhile::kStopUncaught) {
      const std::optional<int> stopped =
          waitForChild(child, deadlineIn(), WUNTRACED);
      ASSERT_TRUE(stopped.has_value() && WIFSTOPPED(*stopped));
      kill(child, SIGCONT);
    }
    const std::optional<int> ended = waitForChild(child, deadlineIn());
    ASSERT_TRUE(ended.has_value());
    if (c.meanwhile == Meanwhile::kEndingSignal) {
      ASSERT_TRUE(WIFSIGNALED(*ended)) << "wait status " << *ended;
      EXPECT_EQ(WTERMSIG(*ended), SIGTERM);
    } else {
      ASSERT_TRUE(WIFEXITED(*ended)) << "wait status " << *ended;
      EXPECT_EQ(WEXITSTATUS(*ended), 0);
    }
    EXPECT_EQ(writtenTo(open), c.written);
    termios now{};
    ASSERT_EQ(tcgetattr(terminal.fd, &now), 0);
    EXPECT_TRUE(sameMode(now, terminal.saved)) << "the key mode is still on";
  }
}

}  // namespace
}  // namespace terminal
