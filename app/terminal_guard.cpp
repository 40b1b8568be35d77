// KeyModeGuard: the key mode switched on and off, and the signal handlers
// that keep the user's mode on the terminal meanwhile.
//
// The handlers share the state below with the guard. They call only
// functions that are safe in a signal handler, and each runs with every
// handled signal blocked, so no two of them run at once.

#include "app/terminal_guard.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>

#include "app/terminal_mode.h"

namespace {

// The signals that end a process by default, besides the real-time ones.
constexpr int kEndingSignals[] = {
    SIGHUP,
    SIGINT,
    SIGQUIT,
    SIGTERM,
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
int firstRealTimeSignal() { return 1; }
int lastRealTimeSignal() { return 0; }
#endif

// Room for every handled signal's earlier action.
constexpr std::size_t kMaxHandled = 128;

// What the handlers share with the guard. Set before the handlers are
// installed, except the flags and the count below.
int gTerminal = -1;
termios gSavedMode{};
termios gKeyMode{};
sigset_t gHandled{};
std::array<struct sigaction, kMaxHandled> gEarlier{};
// The read is on: after a stop, the key mode goes on again.
volatile std::sig_atomic_t gReading = 0;
// The key mode is, or may be, on the terminal: it must be put back.
volatile std::sig_atomic_t gKeyModeOn = 0;
// How many times the program has gone on after a stop.
volatile std::sig_atomic_t gContinues = 0;

// Sets `mode` on `terminal` at once, keeping type-ahead. Returns whether
// tcsetattr succeeded, which it does when any part of the change took.
bool setMode(int terminal, const termios& mode) {
  int result = 0;
  do {
    result = tcsetattr(terminal, TCSANOW, &mode);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

// Sets `mode` on `terminal`, as setMode does, and reads back what the
// terminal holds then. Returns whether `took` accepts that. A stop in between
// lets a shell put its own mode on the terminal, and the read-back would see
// that one: then the mode is set again.
template <typename Took>
bool setModeAndCheck(int terminal, const termios& mode, Took took) {
  for (;;) {
    const std::sig_atomic_t continues = gContinues;
    termios now{};
    if (setMode(terminal, mode) && tcgetattr(terminal, &now) == 0 &&
        took(now)) {
      return true;
    }
    if (gContinues == continues) {
      return false;
    }
  }
}

bool inForeground() { return tcgetpgrp(gTerminal) == getpgrp(); }

void putSavedModeBack() {
  if (gKeyModeOn != 0 && inForeground()) {
    setMode(gTerminal, gSavedMode);
    gKeyModeOn = 0;
  }
}

void switchKeyModeOnAgain() {
  if (gReading != 0 && inForeground()) {
    gKeyModeOn = 1;
    setMode(gTerminal, gKeyMode);
  }
}

void setHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = gHandled;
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

void endBySignal(int signal) {
  putSavedModeBack();
  actByDefault(signal);
}

void stopForJobControl(int signal) {
  const int savedErrno = errno;
  putSavedModeBack();
  actByDefault(signal);
  // Continued; or not stopped at all, as in an orphaned process group.
  gContinues = gContinues + 1;
  setHandler(signal, stopForJobControl);
  switchKeyModeOnAgain();
  errno = savedErrno;
}

void continueReading(int /*signal*/) {
  const int savedErrno = errno;
  gContinues = gContinues + 1;
  switchKeyModeOnAgain();
  errno = savedErrno;
}

// Calls `visit` with each handled signal and its handler, in a fixed order.
template <typename Visit>
void forEachHandled(Visit visit) {
  for (const int signal : kEndingSignals) {
    visit(signal, endBySignal);
  }
  for (int signal = firstRealTimeSignal(); signal <= lastRealTimeSignal();
       ++signal) {
    visit(signal, endBySignal);
  }
  visit(SIGTSTP, stopForJobControl);
  visit(SIGCONT, continueReading);
}

void installHandlers() {
  sigemptyset(&gHandled);
  forEachHandled(
      [](int signal, void (*)(int)) { sigaddset(&gHandled, signal); });
  std::size_t slot = 0;
  forEachHandled([&slot](int signal, void (*handler)(int)) {
    struct sigaction& earlier = gEarlier.at(slot++);
    sigaction(signal, nullptr, &earlier);
    if (earlier.sa_handler != SIG_IGN) {
      setHandler(signal, handler);
    }
  });
}

void removeHandlers() {
  std::size_t slot = 0;
  forEachHandled([&slot](int signal, void (*)(int)) {
    sigaction(signal, &gEarlier.at(slot++), nullptr);
  });
}

}  // namespace

KeyModeGuard::KeyModeGuard(int terminal, const termios& saved)
    : terminal_(terminal) {
  gTerminal = terminal;
  gSavedMode = saved;
  gKeyMode = keyModeFrom(saved);
  installHandlers();
  gReading = 1;
  gKeyModeOn = 1;
  inKeyMode_ = setModeAndCheck(terminal, gKeyMode, hasKeyMode);
}

KeyModeGuard::~KeyModeGuard() {
  if (!restored_) {
    restore();
  }
}

bool KeyModeGuard::restore() {
  gReading = 0;
  const bool back = setModeAndCheck(
      terminal_, gSavedMode,
      [](const termios& now) { return isRestored(now, gSavedMode); });
  gKeyModeOn = 0;
  removeHandlers();
  restored_ = true;
  return back;
}
