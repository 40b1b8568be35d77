// The console input's mode for the key read, put back however the read ends.
//
// The read switches the console input's line input, echo and input
// processing off and must put the saved mode back before the program goes
// on. Returning from the read is the reader's own way out (leave). The
// others are console control events: Ctrl+Break, which is always a signal,
// closing the console window, logoff and shutdown. For them the system runs
// a control handler on a thread of its own while the reader still waits,
// and then ends the process. While a ModeGuard lives, its handler puts
// the saved mode back first and lets that default action go on, so the shell
// that reads the console next finds line input and echo as they were.

#ifndef APP_CONSOLE_INCLUDE_CONSOLE_GUARD_H
#define APP_CONSOLE_INCLUDE_CONSOLE_GUARD_H

#include <windows.h>

namespace console {

class ModeGuard {
 public:
  // Requires `input` to be a console input handle that stays open while the
  // object lives, and `saved` its mode now; one object at a time. Installs
  // the console control handler.
  ModeGuard(HANDLE input, DWORD saved);
  // Puts the saved mode back, as leave does, and removes the handler.
  ~ModeGuard();
  ModeGuard(const ModeGuard&) = delete;
  ModeGuard& operator=(const ModeGuard&) = delete;

  // Switches the input to keyModeFrom(saved). Returns false when that fails,
  // or when a control event came first: the process is then ending, and the
  // input keeps its saved mode.
  bool enter();

  // Puts the saved mode back unless it is back already, by an earlier call or
  // by the control handler. Returns false only when putting it back failed.
  bool leave();

 private:
  bool installed_;
};

// The console control handler that ModeGuard installs, for any control
// event. Leaves the key mode: puts the saved mode back, once, whichever of it
// and leave comes first, and returns FALSE, so that the next handler goes
// on: in the end the default one, which ends the process. With no ModeGuard
// alive it changes nothing and returns FALSE.
BOOL WINAPI leaveKeyModeOnControlEvent(DWORD event);

}  // namespace console

#endif  // APP_CONSOLE_INCLUDE_CONSOLE_GUARD_H
