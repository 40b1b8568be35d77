// The handlers of the signals that end or stop the program, and the
// alternate stack they run on.
//
// The handlers share the state below with installSignalHandlers, by the
// invariants of signals.h.

#include "signals.h"

#include <array>
#include <cerrno>
#include <cstddef>

namespace terminal {

namespace {

// The signals that end a process by default, besides the real-time ones.
constexpr int kEndingSignals[] = {
    SIGHUP,
    SIGINT,
    SIGQUIT,
    SIGTERM,
    SIGPIPE,
    SIGALRM,
    SIGUSR1,
    SIGUSR2,
    SIGXCPU,
    SIGXFSZ,
    SIGVTALRM,
    SIGPROF,
    SIGSYS,
    SIGSEGV,
    SIGBUS,
    SIGFPE,
    SIGILL,
    SIGTRAP,
    SIGABRT,
#ifdef SIGPOLL
    // Linux's SIGIO. BSD's SIGIO is ignored by default, and BSD has no
    // SIGPOLL.
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

#ifdef SIGRTMIN
// The real-time signals, which end a process by default too.
int firstRealTimeSignal() { return SIGRTMIN; }
int lastRealTimeSignal() { return SIGRTMAX; }
#else
// No real-time signals: a range with nothing in it.
int firstRealTimeSignal() { return 1; }
int lastRealTimeSignal() { return 0; }
#endif

// One handled signal: its handler, the action it had before, and whether the
// handler replaced that action, which then comes back when the handlers are
// removed.
struct Handled {
  int signal;
  void (*handler)(int);
  struct sigaction earlier;
  bool replaced;
};

// Room for every handled signal.
constexpr std::size_t kMaxHandled = 128;

// The handlers' own alternate stack. Its size is fixed, as some systems no
// longer make SIGSTKSZ a constant (glibc 2.34 and later), and it is more
// than any system asks for a handler as small as these: macOS asks for at
// least 32 KiB (MINSIGSTKSZ) and suggests 128 KiB (SIGSTKSZ); Linux asks for
// a few KiB, more where the processor's registers are large (about 11 KiB
// with x86's AMX). Where a kernel asks for more still, sigaltstack refuses
// it, and the handlers run on the program's own stack as they would without
// one.
constexpr std::size_t kAlternateStackSize = std::size_t{128} * 1024;
alignas(
    std::max_align_t) std::array<char, kAlternateStackSize> gAlternateStack{};
// Whether the handlers' own stack is in use, to be taken down with them.
bool gOwnStackSetUp = false;

// What the handlers share with installSignalHandlers. Set before the
// handlers are installed, but for the count below.
SignalReactions gReactions{};
std::array<Handled, kMaxHandled> gHandled{};
std::size_t gHandledCount = 0;
sigset_t gHandledSet{};  // blocked while any of the handlers runs
volatile std::sig_atomic_t gContinues = 0;

void setHandler(int signal, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_mask = gHandledSet;
  action.sa_flags = SA_ONSTACK;
  sigaction(signal, &action, nullptr);
}

// Requires `signal` blocked, as it is in its own handler. Lets it take its
// default action now, once: it is raised while still blocked, so that with
// any other of its kind that came meanwhile it acts only once.
void actByDefault(int signal) {
  setHandler(signal, SIG_DFL);
  raise(signal);
  // cppcheck-suppress unreachableCode ; raise returns while it is blocked
  sigset_t only{};
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

// Lets `signal` take its default action between the two reactions. If the
// program is still there afterwards, the handler goes back in.
void actByDefaultBetweenTheReactions(int signal, void (*handler)(int)) {
  gReactions.leaveKeyMode();
  actByDefault(signal);
  setHandler(signal, handler);
  gReactions.enterKeyModeAgain();
}

void endBySignal(int signal) {
  const int savedErrno = errno;
  actByDefaultBetweenTheReactions(signal, endBySignal);
  errno = savedErrno;
}

// Whether SIGCONT's handler is the one here, which takes the read up again
// after any stop. Set while the other handlers are in already.
volatile std::sig_atomic_t gContinueHandledHere = 0;

// Whether a SIGCONT waits to be handled, as it does when it continued the
// program inside another handler, which blocks it.
bool continueIsPending() {
  sigset_t pending{};
  return sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}

void stopForJobControl(int signal) {
  const int savedErrno = errno;
  gReactions.leaveKeyMode();
  actByDefault(signal);
  setHandler(signal, stopForJobControl);
  // Continued: SIGCONT's handler comes next and takes the read up again.
  // Not stopped at all, as in an orphaned process group: it is taken up
  // here.
  if (gContinueHandledHere == 0 || !continueIsPending()) {
    gContinues = gContinues + 1;
    gReactions.enterKeyModeAgain();
  }
  errno = savedErrno;
}

void continueAfterAStop(int /*signal*/) {
  const int savedErrno = errno;
  gContinues = gContinues + 1;
  gReactions.enterKeyModeAgain();
  errno = savedErrno;
}

// Lists every handled signal with its handler in gHandled and gHandledSet.
void listHandled() {
  gHandledCount = 0;
  sigemptyset(&gHandledSet);
  const auto handle = [](int signal, void (*handler)(int)) {
    gHandled.at(gHandledCount++) = {signal, handler, {}, false};
    sigaddset(&gHandledSet, signal);
  };
  for (const int signal : kEndingSignals) {
    handle(signal, endBySignal);
  }
  for (int signal = firstRealTimeSignal(); signal <= lastRealTimeSignal();
       ++signal) {
    handle(signal, endBySignal);
  }
  handle(SIGTSTP, stopForJobControl);
  handle(SIGCONT, continueAfterAStop);
}

// Sets up the handlers' own alternate stack, unless the program has one.
void setUpAlternateStack() {
  gOwnStackSetUp = false;
  stack_t earlier{};
  if (sigaltstack(nullptr, &earlier) != 0 ||
      (earlier.ss_flags & SS_DISABLE) == 0) {
    return;
  }
  stack_t own{};
  own.ss_sp = gAlternateStack.data();
  own.ss_size = gAlternateStack.size();
  own.ss_flags = 0;
  gOwnStackSetUp = sigaltstack(&own, nullptr) == 0;
}

void takeDownAlternateStack() {
  if (gOwnStackSetUp) {
    stack_t none{};
    none.ss_flags = SS_DISABLE;
    sigaltstack(&none, nullptr);
    gOwnStackSetUp = false;
  }
}

// Whether the handler here takes the place of `earlier`. A signal's own
// handler stays, and so does an ignored signal, but for SIGCONT: a stopped
// program goes on at SIGCONT whatever its action, which decides only whether
// the program hears of it, and it must, to switch the key mode on again.
bool takesOver(int signal, const struct sigaction& earlier) {
  if ((earlier.sa_flags & SA_SIGINFO) != 0) {
    return false;
  }
  return earlier.sa_handler == SIG_DFL ||
         (signal == SIGCONT && earlier.sa_handler == SIG_IGN);
}

// SIGCONT as the program had it blocked or not, while the handlers are in.
bool gContinueWasBlocked = false;

// Lets SIGCONT through while the handlers are in, for the reason above.
void unblockContinue() {
  sigset_t continueOnly{};
  sigemptyset(&continueOnly);
  sigaddset(&continueOnly, SIGCONT);
  sigset_t earlier{};
  gContinueWasBlocked =
      sigprocmask(SIG_UNBLOCK, &continueOnly, &earlier) == 0 &&
      sigismember(&earlier, SIGCONT) == 1;
}

void blockContinueAgain() {
  if (gContinueWasBlocked) {
    sigset_t continueOnly{};
    sigemptyset(&continueOnly);
    sigaddset(&continueOnly, SIGCONT);
    sigprocmask(SIG_BLOCK, &continueOnly, nullptr);
    gContinueWasBlocked = false;
  }
}

}  // namespace

void installSignalHandlers(SignalReactions reactions) {
  gReactions = reactions;
  gContinues = 0;
  gContinueHandledHere = 0;
  listHandled();
  setUpAlternateStack();
  for (std::size_t i = 0; i < gHandledCount; ++i) {
    Handled& handled = gHandled.at(i);
    sigaction(handled.signal, nullptr, &handled.earlier);
    handled.replaced = takesOver(handled.signal, handled.earlier);
    if (handled.replaced) {
      setHandler(handled.signal, handled.handler);
      if (handled.signal == SIGCONT) {
        gContinueHandledHere = 1;
      }
    }
  }
  if (gContinueHandledHere != 0) {
    unblockContinue();
  }
}

void removeSignalHandlers() {
  blockContinueAgain();
  for (std::size_t i = 0; i < gHandledCount; ++i) {
    const Handled& handled = gHandled.at(i);
    if (handled.replaced) {
      sigaction(handled.signal, &handled.earlier, nullptr);
    }
  }
  gHandledCount = 0;
  gContinueHandledHere = 0;
  takeDownAlternateStack();
}

std::sig_atomic_t continuesSoFar() { return gContinues; }

HandlersHeldOff::HandlersHeldOff() : earlier_() {
  sigprocmask(SIG_BLOCK, &gHandledSet, &earlier_);
}

HandlersHeldOff::~HandlersHeldOff() {
  sigprocmask(SIG_SETMASK, &earlier_, nullptr);
}

}  // namespace terminal
