// Holds a terminal in the key mode for the length of one read, and keeps the
// user's own mode on it whatever signal comes meanwhile.
//
// While a ModeGuard is entered, the handlers of signals.h are in, with these
// reactions:
//   - before a signal ends or stops the program, the key mode is left: the
//     saved mode goes back;
//   - once the program goes on after a stop, the key mode is entered again
//     while the read is still on, since a shell puts its own mode on the
//     terminal while a job is stopped.
// The guard, like its handlers, touches the terminal only from the
// terminal's foreground process group, which it asks for each time: from
// the background, a change of mode would stop the program, or, where that
// stop is ignored, put the program's mode over the foreground job's. When
// the terminal cannot tell (tcgetpgrp fails, other than by a signal, which
// only makes it ask again), the terminal is left alone. A handler touches it
// only while the key mode is, or may be, on it. The state is the process's
// own, so one guard lives at a time.

#ifndef APP_TERMINAL_GUARD_H
#define APP_TERMINAL_GUARD_H

#include <termios.h>

namespace terminal {

class ModeGuard {
 public:
  // Requires `terminal` open and `saved` its mode now, both for the guard's
  // lifetime, and no other guard. Changes nothing yet.
  ModeGuard(int terminal, const termios& saved);
  // Leaves the key mode, as leave() does, if it was entered and not left.
  ~ModeGuard();
  ModeGuard(const ModeGuard&) = delete;
  ModeGuard& operator=(const ModeGuard&) = delete;

  // Once only. Installs the handlers, then switches the terminal to
  // keyModeFrom(saved), at once, keeping input that was typed before. In the
  // background it leaves the switch to SIGCONT, once the program is in the
  // foreground. Returns whether the read may go on: the switch took, as
  // hasKeyMode tells it, or is left to SIGCONT; not when the foreground
  // cannot be told, nor when the switch failed.
  bool enter();

  // Requires enter() called. Puts the saved mode back, if the key mode may
  // be on the terminal and the program is in the foreground, then removes
  // the handlers. Returns whether the terminal holds the saved mode again, as
  // isRestored tells it: true at once if the key mode never went on; from
  // the background it only looks, as the foreground job's mode is not the
  // program's to change; and false when the foreground cannot be told.
  bool leave();

 private:
  bool entered_ = false;
  bool left_ = false;
};

}  // namespace terminal

#endif  // APP_TERMINAL_GUARD_H
