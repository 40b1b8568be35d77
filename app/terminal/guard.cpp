// ModeGuard: the key mode entered and left, with the keyboard request asked
// and undone, from the foreground only, and the reactions to signals that
// keep the user's mode on the terminal meanwhile.
//
// The reactions share the state below with the guard, by the invariants of
// signals.h.

#include "guard.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>

#include "mode.h"
#include "signals.h"

namespace terminal {

namespace {

// What the reactions share with the guard. Set before the handlers are
// installed, except the flags below.
int gTerminal = -1;
termios gSavedMode{};
termios gKeyMode{};
// The read is on: after a stop, the key mode goes on again.
volatile std::sig_atomic_t gReading = 0;
// The key mode is, or may be, on the terminal: it must be put back.
volatile std::sig_atomic_t gKeyModeOn = 0;
KeyboardRequest gRequest{};
// The request's ask went to the terminal whole, and its undo has not: it is
// in force. Changed only with the handlers held off, or in a handler.
volatile std::sig_atomic_t gRequestOn = 0;

// Where the program's process group is on the terminal.
enum class Place {
  kForeground,
  kBackground,
  kCannotTell,  // the terminal cannot say: hung up, or not the program's own
};

Place placeOnTerminal() {
  pid_t foreground = -1;
  do {
    foreground = tcgetpgrp(gTerminal);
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
    result = tcsetattr(gTerminal, TCSANOW, &mode);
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
    gKeyModeOn = 1;
    termios now{};
    if (setMode(mode) && tcgetattr(gTerminal, &now) == 0 && holds(now)) {
      return Change::kMade;
    }
    if (continuesSoFar() == continues) {
      return Change::kFailed;
    }
  }
}

bool isSavedMode(const termios& now) { return isRestored(now, gSavedMode); }

// Writes all of `text` to the terminal, taking up a write that a signal
// interrupted or that took only a part. Returns whether all of it went.
bool writeToTerminal(std::string_view text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count =
        write(gTerminal, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return false;
    }
    written += static_cast<std::size_t>(count);
  }
  return true;
}

// Require the handlers held off, or a handler running, and the program in the
// foreground: the request asked where it is not in force, and undone where it
// is, so that a kitty push is never made twice nor popped unmade.
void askForTheRequest() {
  if (gRequestOn == 0 && !gRequest.ask.empty() &&
      writeToTerminal(gRequest.ask)) {
    gRequestOn = 1;
  }
}

void undoTheRequest() {
  if (gRequestOn != 0) {
    writeToTerminal(gRequest.undo);
    gRequestOn = 0;
  }
}

// The reactions: the terminal is touched from the foreground only.
void leaveKeyMode() {
  if (gKeyModeOn != 0 && placeOnTerminal() == Place::kForeground) {
    undoTheRequest();
    setMode(gSavedMode);
    gKeyModeOn = 0;
  }
}

void enterKeyModeAgain() {
  if (gReading != 0 && placeOnTerminal() == Place::kForeground) {
    gKeyModeOn = 1;
    setMode(gKeyMode);
    askForTheRequest();
  }
}

}  // namespace

ModeGuard::ModeGuard(int terminal, const termios& saved,
                     const KeyboardRequest& request) {
  gTerminal = terminal;
  gSavedMode = saved;
  gKeyMode = keyModeFrom(saved);
  gRequest = request;
  gKeyModeOn = 0;
  gRequestOn = 0;
  gReading = 0;
}

ModeGuard::~ModeGuard() {
  if (entered_ && !left_) {
    leave();
  }
}

bool ModeGuard::enter() {
  entered_ = true;
  installSignalHandlers({leaveKeyMode, enterKeyModeAgain});
  gReading = 1;
  // From the background the read stops the program on the terminal, and
  // SIGCONT switches the key mode on once it is in the foreground. A switch
  // now would stop it too, or, where that stop is ignored, change the mode
  // under the foreground's feet.
  const Change change = changeModeFromTheForeground(gKeyMode, hasKeyMode);
  if (change == Change::kMade) {
    // A stop since the switch may have moved the program to the background,
    // or asked for the request already, on SIGCONT.
    const HandlersHeldOff heldOff;
    if (placeOnTerminal() == Place::kForeground) {
      askForTheRequest();
    }
  }
  return change != Change::kFailed;
}

bool ModeGuard::leave() {
  gReading = 0;
  bool back = true;  // nothing of the read's is on the terminal
  if (gKeyModeOn != 0) {
    {
      const HandlersHeldOff heldOff;
      if (placeOnTerminal() == Place::kForeground) {
        undoTheRequest();
      }
    }
    switch (changeModeFromTheForeground(gSavedMode, isSavedMode)) {
      case Change::kMade:
        break;
      case Change::kInBackground: {
        // The terminal is the foreground job's now: look, do not touch.
        termios now{};
        back = tcgetattr(gTerminal, &now) == 0 && isSavedMode(now);
        break;
      }
      case Change::kFailed:
        back = false;
        break;
    }
  }
  gKeyModeOn = 0;
  removeSignalHandlers();
  left_ = true;
  return back;
}

}  // namespace terminal
