// The signal handlers as a guard installs them: the stop handler called as
// the kernel runs it, which the test stops and continues, a handler of the
// program's own left in place, every signal's action as it was once the
// guard is gone, the handled signals blocked in each other's handlers, and
// the alternate stack they run on. Those that stop their process run in a
// child.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "new_terminal.h"
#include "pty_session.h"
#include "terminal/guard.h"

namespace terminal {
namespace {

// Every signal number that sigaction takes, as far as any system numbers
// them (FreeBSD's real-time signals end at 126).
std::vector<int> everySignal() {
  std::vector<int> signals;
  for (int signal = 1; signal < 128; ++signal) {
    struct sigaction action = {};
    if (sigaction(signal, nullptr, &action) == 0) {
      signals.push_back(signal);
    }
  }
  return signals;
}

struct sigaction actionOf(int signal) {
  struct sigaction action = {};
  sigaction(signal, nullptr, &action);
  return action;
}

bool sameSignalSet(const sigset_t& a, const sigset_t& b) {
  for (int signal = 1; signal < 128; ++signal) {
    if (sigismember(&a, signal) != sigismember(&b, signal)) {
      return false;
    }
  }
  return true;
}

bool sameAction(const struct sigaction& a, const struct sigaction& b) {
  const bool handlersMatch =
      (a.sa_flags & SA_SIGINFO) != 0
          ? a.sa_sigaction == b.sa_sigaction  // NOLINT: a union's member
          : a.sa_handler == b.sa_handler;
  return a.sa_flags == b.sa_flags && handlersMatch &&
         sameSignalSet(a.sa_mask, b.sa_mask);
}

// Whether `action` runs a handler, not a default or an ignore.
bool runsAHandler(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) != 0 ||
         (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

TEST(SignalHandlers, StopsOnceForTwoStopSignalsThatComeTogether) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A process group of its own, with its parent outside it: not orphaned,
    // so a stop signal does stop it.
    setpgid(0, 0);
    const Terminal terminal = newTerminalOrExit();
    ModeGuard guard(terminal.fd, terminal.saved);
    guard.enter();
    // The handler runs with SIGTSTP blocked, and a second one comes then.
    sigset_t stop{};
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    raise(SIGTSTP);
    // cppcheck-suppress unreachableCode ; raise returns while it is blocked
    struct sigaction installed = {};
    sigaction(SIGTSTP, nullptr, &installed);
    installed.sa_handler(SIGTSTP);
    _exit(0);
  }
  const std::optional<int> stopped =
      waitForChild(child, deadlineIn(), WUNTRACED);
  ASSERT_TRUE(stopped.has_value());
  EXPECT_TRUE(WIFSTOPPED(*stopped)) << "wait status " << *stopped;
  kill(child, SIGCONT);
  const std::optional<int> ended = waitForChild(child, deadlineIn(), WUNTRACED);
  ASSERT_TRUE(ended.has_value());
  if (WIFSTOPPED(*ended)) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0)
      << "wait status " << *ended << ": it stopped again";
}

volatile std::sig_atomic_t gHandledBefore = 0;
void noteSignal(int /*signal*/) { gHandledBefore = 1; }

TEST(SignalHandlers, LeavesAHandlerThatWasThereBeforeInPlace) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct sigaction own = {};
    own.sa_handler = noteSignal;
    sigemptyset(&own.sa_mask);
    sigaction(SIGUSR1, &own, nullptr);
    const Terminal terminal = newTerminalOrExit();
    ModeGuard guard(terminal.fd, terminal.saved);
    guard.enter();
    raise(SIGUSR1);
    // cppcheck-suppress unreachableCode ; raise returns after the handler
    _exit(gHandledBefore != 0 ? 0 : 1);
  }
  const std::optional<int> ended = waitForChild(child, deadlineIn());
  ASSERT_TRUE(ended.has_value());
  EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0)
      << "wait status " << *ended;
}

void noteSignalWithItsInfo(int /*signal*/, siginfo_t* /*info*/,
                           void* /*context*/) {}

// Sets a signal's action for the length of a test, and puts the earlier one
// back afterwards.
class ActionForTheTest {
 public:
  ActionForTheTest(int signal, const struct sigaction& action)
      : signal_(signal) {
    sigaction(signal, &action, &earlier_);
  }
  ~ActionForTheTest() { sigaction(signal_, &earlier_, nullptr); }
  ActionForTheTest(const ActionForTheTest&) = delete;
  ActionForTheTest& operator=(const ActionForTheTest&) = delete;

 private:
  int signal_;
  struct sigaction earlier_ = {};
};

TEST(SignalHandlers, PutsEverySignalsActionBackAsItWas) {
  // Actions of every kind at the start: left to the default, ignored, a
  // handler of each form with flags and a mask of its own.
  struct sigaction ignored = {};
  ignored.sa_handler = SIG_IGN;
  struct sigaction plain = {};
  plain.sa_handler = noteSignal;
  plain.sa_flags = SA_RESTART;
  sigemptyset(&plain.sa_mask);
  sigaddset(&plain.sa_mask, SIGHUP);
  struct sigaction withInfo = {};
  withInfo.sa_sigaction = noteSignalWithItsInfo;
  withInfo.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigfillset(&withInfo.sa_mask);
  const ActionForTheTest interrupt(SIGINT, ignored);
  const ActionForTheTest user1(SIGUSR1, plain);
  const ActionForTheTest alarm(SIGALRM, withInfo);

  // Each action as it reads once set again as it is: a C library may add a
  // flag of its own to any action it sets (glibc adds SA_RESTORER), as it
  // does to those that the guard puts back.
  const std::vector<int> signals = everySignal();
  std::vector<struct sigaction> before;
  for (const int signal : signals) {
    const struct sigaction action = actionOf(signal);
    sigaction(signal, &action, nullptr);
    before.push_back(actionOf(signal));
  }
  sigset_t blockedBefore{};
  sigprocmask(SIG_BLOCK, nullptr, &blockedBefore);
  const OpenTerminal open;
  {
    ModeGuard guard(open.terminal().fd, open.terminal().saved);
    guard.enter();
    EXPECT_TRUE(runsAHandler(actionOf(SIGTERM)))
        << "the guard did not take SIGTERM over";
    guard.leave();
  }
  for (std::size_t i = 0; i < signals.size(); ++i) {
    SCOPED_TRACE(strsignal(signals[i]));
    EXPECT_TRUE(sameAction(actionOf(signals[i]), before[i]));
  }
  sigset_t blockedAfter{};
  sigprocmask(SIG_BLOCK, nullptr, &blockedAfter);
  EXPECT_TRUE(sameSignalSet(blockedAfter, blockedBefore));
}

// Blocks `signals`, and nothing else, for the length of a test, and puts
// the earlier mask back afterwards.
class MaskForTheTest {
 public:
  explicit MaskForTheTest(const std::vector<int>& signals) {
    sigset_t mask{};
    sigemptyset(&mask);
    for (const int signal : signals) {
      sigaddset(&mask, signal);
    }
    sigprocmask(SIG_SETMASK, &mask, &earlier_);
  }
  ~MaskForTheTest() { sigprocmask(SIG_SETMASK, &earlier_, nullptr); }
  MaskForTheTest(const MaskForTheTest&) = delete;
  MaskForTheTest& operator=(const MaskForTheTest&) = delete;

 private:
  sigset_t earlier_{};
};

sigset_t blockedNow() {
  sigset_t blocked{};
  sigprocmask(SIG_BLOCK, nullptr, &blocked);
  return blocked;
}

TEST(SignalHandlers, PutsEachSignalBackBlockedOrNotAsItWas) {
  // SIGCONT gets through while the guard lives, however the program had
  // it; once the guard is gone, each signal is blocked again, or not, as
  // before.
  struct Case {
    const char* name;
    std::vector<int> blocked;
  };
  const Case cases[] = {
      {"none blocked", {}},
      {"SIGCONT blocked", {SIGCONT}},
      {"SIGCONT, SIGTSTP and SIGTERM blocked", {SIGCONT, SIGTSTP, SIGTERM}},
      {"SIGTERM blocked", {SIGTERM}},
  };
  const OpenTerminal open;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MaskForTheTest mask(c.blocked);
    const sigset_t before = blockedNow();
    {
      ModeGuard guard(open.terminal().fd, open.terminal().saved);
      guard.enter();
      const sigset_t during = blockedNow();
      EXPECT_EQ(sigismember(&during, SIGCONT), 0) << "SIGCONT is blocked";
      guard.leave();
    }
    const sigset_t after = blockedNow();
    EXPECT_TRUE(sameSignalSet(after, before));
  }
}

TEST(SignalHandlers, BlocksTheOtherHandledSignalsWhileAHandlerRuns) {
  // The handled signals are those whose action the guard changed (a
  // sanitizer's runtime may have handlers of its own already). Among them
  // must be those of these left to their default: some that end the
  // program, one that stops it, and SIGCONT. The mask of each handler must
  // hold every other.
  std::map<int, struct sigaction> before;
  for (const int signal : everySignal()) {
    before[signal] = actionOf(signal);
  }
  const OpenTerminal open;
  ModeGuard guard(open.terminal().fd, open.terminal().saved);
  guard.enter();
  std::set<int> handled;
  for (const auto& [signal, earlier] : before) {
    const struct sigaction now = actionOf(signal);
    if (runsAHandler(now) && !sameAction(now, earlier)) {
      handled.insert(signal);
    }
  }
  for (const int signal :
       {SIGHUP, SIGINT, SIGTERM, SIGSEGV, SIGBUS, SIGTSTP, SIGCONT}) {
    const struct sigaction& earlier = before.at(signal);
    if ((earlier.sa_flags & SA_SIGINFO) == 0 && earlier.sa_handler == SIG_DFL) {
      EXPECT_EQ(handled.count(signal), 1U)
          << strsignal(signal) << " is not handled";
    }
  }
  for (const int signal : handled) {
    SCOPED_TRACE(strsignal(signal));
    const struct sigaction action = actionOf(signal);
    for (const int other : handled) {
      EXPECT_EQ(sigismember(&action.sa_mask, other), 1)
          << strsignal(other) << " can come in the middle";
    }
  }
}

// The alternate signal stack, as sigaltstack tells it.
stack_t alternateStack() {
  stack_t now{};
  sigaltstack(nullptr, &now);
  return now;
}

// Takes away the test runner's alternate stack, which a sanitizer's runtime
// sets up, for the length of a test, and gives it back afterwards.
class RunnersStackPutAside {
 public:
  RunnersStackPutAside() {
    stack_t none{};
    none.ss_flags = SS_DISABLE;
    sigaltstack(&none, &runners_);
  }
  ~RunnersStackPutAside() { sigaltstack(&runners_, nullptr); }
  RunnersStackPutAside(const RunnersStackPutAside&) = delete;
  RunnersStackPutAside& operator=(const RunnersStackPutAside&) = delete;

 private:
  stack_t runners_{};
};

TEST(SignalHandlers, RunsTheCrashHandlersOnAnAlternateStackOfItsOwn) {
  const RunnersStackPutAside asideForTheTest;
  ASSERT_NE(alternateStack().ss_flags & SS_DISABLE, 0);
  const OpenTerminal open;
  {
    ModeGuard guard(open.terminal().fd, open.terminal().saved);
    guard.enter();
    EXPECT_EQ(alternateStack().ss_flags & SS_DISABLE, 0);
    for (const int signal : {SIGSEGV, SIGBUS}) {
      EXPECT_NE(actionOf(signal).sa_flags & SA_ONSTACK, 0) << strsignal(signal);
    }
    guard.leave();
  }
  EXPECT_NE(alternateStack().ss_flags & SS_DISABLE, 0)
      << "the alternate stack is still there";
}

TEST(SignalHandlers, LeavesAnAlternateStackOfTheProgramsOwnInPlace) {
  const RunnersStackPutAside asideForTheTest;
  static std::array<char, std::size_t{256} * 1024> programsStack{};
  stack_t own{};
  own.ss_sp = programsStack.data();
  own.ss_size = programsStack.size();
  ASSERT_EQ(sigaltstack(&own, nullptr), 0);
  const OpenTerminal open;
  {
    ModeGuard guard(open.terminal().fd, open.terminal().saved);
    guard.enter();
    EXPECT_EQ(alternateStack().ss_sp, own.ss_sp);
    EXPECT_NE(actionOf(SIGSEGV).sa_flags & SA_ONSTACK, 0);
    guard.leave();
  }
  const stack_t after = alternateStack();
  EXPECT_EQ(after.ss_sp, own.ss_sp);
  EXPECT_EQ(after.ss_size, own.ss_size);
  EXPECT_EQ(after.ss_flags & SS_DISABLE, 0);
}

}  // namespace
}  // namespace terminal
