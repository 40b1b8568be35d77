// The key read's console mode and the control handler that puts it back.
//
// The handler runs on a thread of its own, so the mode's state is shared
// with the reading thread under a lock: whichever comes first puts the mode
// back, the other finds nothing to do, and the reader cannot switch the mode
// again, nor close the handle, while the handler is using it.

#include "console/guard.h"

#include "mode.h"

namespace console {

namespace {

struct ModeState {
  HANDLE input = nullptr;  // none: no ModeGuard alive
  DWORD saved = 0;
  bool changed = false;  // the input is in the read's mode now
  bool ending = false;   // a control event came; the process is ending
};

SRWLOCK stateLock = SRWLOCK_INIT;
ModeState state;

// Holds stateLock for its lifetime.
class Locked {
 public:
  Locked() { AcquireSRWLockExclusive(&stateLock); }
  ~Locked() { ReleaseSRWLockExclusive(&stateLock); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};

// Requires stateLock held. Puts the saved mode back if it is not back yet;
// false only when that fails.
bool putBack() {
  if (!state.changed) {
    return true;
  }
  state.changed = false;
  return SetConsoleMode(state.input, state.saved) != FALSE;
}

}  // namespace

BOOL WINAPI leaveKeyModeOnControlEvent(DWORD /*event*/) {
  const Locked locked;
  if (state.input != nullptr) {
    state.ending = true;
    putBack();
  }
  return FALSE;
}

ModeGuard::ModeGuard(HANDLE input, DWORD saved) {
  {
    const Locked locked;
    state = ModeState{input, saved, false, false};
  }
  installed_ = SetConsoleCtrlHandler(leaveKeyModeOnControlEvent, TRUE) != FALSE;
}

ModeGuard::~ModeGuard() {
  leave();
  if (installed_) {
    SetConsoleCtrlHandler(leaveKeyModeOnControlEvent, FALSE);
  }
  const Locked locked;
  state = ModeState{};
}

bool ModeGuard::enter() {
  const Locked locked;
  if (state.ending || !SetConsoleMode(state.input, keyModeFrom(state.saved))) {
    return false;
  }
  state.changed = true;
  return true;
}

bool ModeGuard::leave() {
  const Locked locked;
  return putBack();
}

}  // namespace console
