// A keyboard request as an addition to the key mode: its text written
// whole, taken up where a signal or a short write cut it.

#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "key_mode.h"
#include "terminal/guard.h"

namespace terminal {

namespace {

// The request of the guard that carries it: set before its handlers go in
// and left alone until they are out (signals.h, invariant 5).
KeyModeRequest gRequest{};

// Writes all of `text` to `terminal`, taking up a write that a signal
// interrupted or that took only a part. Returns whether all of it went.
bool writeToTerminal(int terminal, std::string_view text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count =
        write(terminal, text.data() + written, text.size() - written);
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
