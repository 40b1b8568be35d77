// Holds a terminal in the key mode for the length of one read, and keeps the
// user's own mode on it whatever signal comes meanwhile.
//
// The key mode is the terminal's settings for the read (mode.h's
// keyModeFrom) and whatever the program asks of the terminal on top of
// them while they hold, as a keyboard protocol: its ask goes to the terminal
// once the settings took, its undo before they go off. The guard puts the
// whole key mode on and takes it off, in its own calls and in its reactions
// alike.
//
// While a ModeGuard is entered, the handlers of signals.h are in, with these
// reactions:
//   - before a signal ends or stops the program, the key mode is left: the
//     ask is undone, then the saved mode goes back;
//   - once the program goes on after a stop, the key mode is entered again
//     while the read is still on, since a shell puts its own mode on the
//     terminal while a job is stopped, and the ask is made again where it
//     was undone for the stop (a stop that no handler saw, by SIGSTOP,
//     SIGTTIN or SIGTTOU, left it in force: it is never made twice over).
// The guard, like its handlers, touches the terminal only from the
// terminal's foreground process group, which it asks for each time: from
// the background, a change of mode would stop the program, or, where that
// stop is ignored, put the program's mode over the foreground job's. When
// the terminal cannot tell (tcgetpgrp fails, other than by a signal, which
// only makes it ask again), the terminal is left alone. A handler touches it
// only while the key mode is, or may be, on it. The state is the process's
// own, so one guard lives at a time.

#ifndef APP_TERMINAL_INCLUDE_TERMINAL_GUARD_H
#define APP_TERMINAL_INCLUDE_TERMINAL_GUARD_H

#include <termios.h>

#include <string_view>

namespace terminal {

// What a program asks of the terminal on top of the key mode's settings:
// `ask` once they took, `undo` before they go off. Each is written whole,
// and the undo only after an ask that was. Both empty, as the demonstration
// has them: nothing is ever written.
struct KeyModeRequest {
  std::string_view ask;
  std::string_view undo;
};

class ModeGuard {
 public:
  // Requires `terminal` open, `saved` its mode now, both for the guard's
  // lifetime, and no other guard. Changes nothing yet.
  ModeGuard(int terminal, const termios& saved);
  // The same, with `request` added to the key mode: `terminal` open for
  // writing too, and the request's text alive for the guard's lifetime.
  ModeGuard(int terminal, const termios& saved, const KeyModeRequest& request);
  // Leaves the key mode, as leave() does, if it was entered and not left.
  ~ModeGuard();
  ModeGuard(const ModeGuard&) = delete;
  ModeGuard& operator=(const ModeGuard&) = delete;

  // Once only. Installs the handlers, then puts the key mode on: switches
  // the terminal to keyModeFrom(saved), at once, keeping input that was
  // typed before, and writes the request's ask once the switch took. In the
  // background it leaves both to SIGCONT, once the program is in the
  // foreground. Returns whether the read may go on: the switch took, as
  // hasKeyMode tells it, or is left to SIGCONT; not when the foreground
  // cannot be told, nor when the switch failed.
  bool enter();

  // Requires enter() called. If the key mode may be on the terminal and the
  // program is in the foreground, takes it off: writes the request's undo,
  // where its ask is in force, and puts the saved mode back; then removes
  // the handlers. Returns whether the terminal holds the saved mode again,
  // as isRestored tells it: true at once if the key mode never went on;
  // from the background it only looks, as the foreground job's mode is not
  // the program's to change (nor is its keyboard: the ask stays); and false
  // when the foreground cannot be told.
  bool leave();

 private:
  bool entered_ = false;
  bool left_ = false;
};

}  // namespace terminal

#endif  // APP_TERMINAL_INCLUDE_TERMINAL_GUARD_H
