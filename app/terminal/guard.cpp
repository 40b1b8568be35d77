// ModeGuard: the key mode, its settings and what is added to them, put on
// and taken off from the foreground only, and the reactions to signals that
// keep the user's mode on the terminal meanwhile.

#include "terminal/guard.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>

#include "key_mode.h"
#include "mode.h"
#include "signals.h"

namespace terminal {

namespace {

// The key mode, which the reactions share with the guard, by the
// invariants of signals.h: set before the handlers are installed and left
// alone until they are removed, but for the flags, which are
// sig_atomic_t.
struct KeyModeState {
  int terminal = -1;
  termios saved{};                            // the user's mode, to go back
  termios settings{};                         // the key mode's settings
  const KeyModeAddition* addition = nullptr;  // none: nothing is written
  // The read is on: after a stop, the key mode goes on again.
  volatile std::sig_atomic_t reading = 0;
  // The key mode's settings are, or may be, on the terminal: the saved
  // mode must go back.
  volatile std::sig_atomic_t on = 0;
  // The addition's ask went to the terminal whole, and its undo has not:
  // it is in force. Changed only with the handlers held off, or in a handler.
  volatile std::sig_atomic_t askInForce = 0;
};

KeyModeState gKeyMode;

// Where the program's process group is on the terminal.
enum class Place {
  kForeground,
  kBackground,
  kCannotTell,  // the terminal cannot say: hung up, or not the program's own
};

Place placeOnTerminal() {
  pid_t foreground = -1;
  do {
    foreground = tcgetpgrp(gKeyMode.terminal);
  } while (foreground < 0 && errno == EINTR);
  if (foreground < 0) {
    return Place::kCannotTell;
  }
  return foreground == getpgrp() ? Place::kForeground : Place::kBackground;
}

// Sets `mode` on the terminal at once, keeping type-ahead. Returns whether
// tcsetattr succeeded, which it does when any part of the change took.
bool setMode(const termios& mode) {
  int result = 0;
  do {
    result = tcsetattr(gKeyMode.terminal, TCSANOW, &mode);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

// How a change of mode from the foreground ended.
enum class Change {
  kMade,          // the terminal holds what was asked for
  kFailed,        // it does not, or the foreground cannot be told
  kInBackground,  // the program is in the background: nothing was changed
};

// From the foreground only, sets `mode` and reads back what the terminal
// holds then; `holds` says whether that will do. Marks the key mode as
// possibly on before each change, so that a signal that comes meanwhile
// puts the saved mode back. A stop in between lets a shell put its own mode
// on the terminal, and the read-back would see that one: then the program's
// place on the terminal is asked again, and the mode set again.
template <typename Holds>
Change changeModeFromTheForeground(const termios& mode, Holds holds) {
  for (;;) {
    const std::sig_atomic_t continues = continuesSoFar();
    switch (placeOnTerminal()) {
      case Place::kForeground:
        break;
      case Place::kBackground:
        return Change::kInBackground;
      case Place::kCannotTell:
        return Change::kFailed;
    }
    gKeyMode.on = 1;
    termios now{};
    if (setMode(mode) && tcgetattr(gKeyMode.terminal, &now) == 0 &&
        holds(now)) {
      return Change::kMade;
    }
    if (continuesSoFar() == continues) {
      return Change::kFailed;
    }
  }
}

bool isSavedMode(const termios& now) { return isRestored(now, gKeyMode.saved); }

// The addition's two halves. Require the handlers held off, or a handler
// running, and the program in the foreground: the ask is made where it is
// not in force, and undone where it is, so that a kitty push is never made
// twice nor popped unmade.
void askForTheAddition() {
  if (gKeyMode.addition != nullptr && gKeyMode.askInForce == 0 &&
      gKeyMode.addition->ask(gKeyMode.terminal)) {
    gKeyMode.askInForce = 1;
  }
}

void undoTheAddition() {
  if (gKeyMode.askInForce != 0) {
    gKeyMode.addition->undo(gKeyMode.terminal);
    gKeyMode.askInForce = 0;
  }
}

// The key mode put on from the foreground, as enter() does: its settings,
// then, once they took, its ask.
Change putKeyModeOn() {
  const Change change =
      changeModeFromTheForeground(gKeyMode.settings, hasKeyMode);
  if (change == Change::kMade) {
    // A stop since the switch may have moved the program to the
    // background, or made the ask already, on SIGCONT.
    const HandlersHeldOff heldOff;
    if (placeOnTerminal() == Place::kForeground) {
      askForTheAddition();
    }
  }
  return change;
}

// The key mode taken off from the foreground, as leave() does: its undo,
// then the saved mode.
Change takeKeyModeOff() {
  {
    const HandlersHeldOff heldOff;
    if (placeOnTerminal() == Place::kForeground) {
      undoTheAddition();
    }
  }
  return changeModeFromTheForeground(gKeyMode.saved, isSavedMode);
}

// The reactions, the same two steps in a handler: the terminal is touched
// from the foreground only.
void leaveKeyModeForASignal() {
  if (gKeyMode.on != 0 && placeOnTerminal() == Place::kForeground) {
    undoTheAddition();
    setMode(gKeyMode.saved);
    gKeyMode.on = 0;
  }
}

void enterKeyModeAgain() {
  if (gKeyMode.reading != 0 && placeOnTerminal() == Place::kForeground) {
    gKeyMode.on = 1;
    setMode(gKeyMode.settings);
    askForTheAddition();
  }
}

}  // namespace

void addToKeyMode(const KeyModeAddition& addition) {
  gKeyMode.addition = &addition;
}

ModeGuard::ModeGuard(int terminal, const termios& saved) {
  gKeyMode.terminal = terminal;
  gKeyMode.saved = saved;
  gKeyMode.settings = keyModeFrom(saved);
  gKeyMode.addition = nullptr;
  gKeyMode.on = 0;
  gKeyMode.askInForce = 0;
  gKeyMode.reading = 0;
}

ModeGuard::~ModeGuard() {
  if (entered_ && !left_) {
    leave();
  }
}

bool ModeGuard::enter() {
  entered_ = true;
  installSignalHandlers({leaveKeyModeForASignal, enterKeyModeAgain});
  gKeyMode.reading = 1;
  // From the background the read stops the program on the terminal, and
  // SIGCONT puts the key mode on once it is in the foreground. A switch now
  // would stop it too, or, where that stop is ignored, change the mode under
  // the foreground's feet.
  return putKeyModeOn() != Change::kFailed;
}

bool ModeGuard::leave() {
  gKeyMode.reading = 0;
  bool back = true;  // nothing of the read's is on the terminal
  if (gKeyMode.on != 0) {
    switch (takeKeyModeOff()) {
      case Change::kMade:
        break;
      case Change::kInBackground: {
        // The terminal is the foreground job's now: look, do not touch.
        termios now{};
        back = tcgetattr(gKeyMode.terminal, &now) == 0 && isSavedMode(now);
        break;
      }
      case Change::kFailed:
        back = false;
        break;
    }
  }
  gKeyMode.on = 0;
  removeSignalHandlers();
  left_ = true;
  return back;
}

}  // namespace terminal
