// ModeGuard: the mode put back when the stack runs out, by the crash
// handler on its alternate stack; the child that crashes runs apart.

#include "guard.h"

#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>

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

}  // namespace
}  // namespace terminal
