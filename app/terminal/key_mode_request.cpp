// A keyboard request as an addition to the key mode: its text written
// whole (writeToTerminal, source.h).

#include "key_mode.h"
#include "terminal/guard.h"
#include "terminal/source.h"

namespace terminal {

namespace {

// The request of the guard that carries it: set before its handlers go in
// and left alone until they are out (signals.h, invariant 5).
KeyModeRequest gRequest{};

bool ask(int terminal) {
  return !gRequest.ask.empty() && writeToTerminal(terminal, gRequest.ask);
}

void undo(int terminal) { writeToTerminal(terminal, gRequest.undo); }

constexpr KeyModeAddition kRequest{ask, undo};

}  // namespace

ModeGuard::ModeGuard(int terminal, const termios& saved,
                     const KeyModeRequest& request)
    : ModeGuard(terminal, saved) {
  gRequest = request;
  addToKeyMode(kRequest);
}

}  // namespace terminal
