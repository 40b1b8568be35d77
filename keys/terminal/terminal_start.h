// What both of the inspector's uses of a POSIX terminal, reading keys and
// --probe, do alike: start on the terminal, and run in the key mode under
// the demonstration's guard.

#ifndef KEYS_TERMINAL_TERMINAL_START_H
#define KEYS_TERMINAL_TERMINAL_START_H

#include <termios.h>

#include <functional>
#include <optional>
#include <string>

#include "protocol_modes.h"

namespace keys {

// The controlling terminal, open, and its mode as the inspector found it.
struct TerminalAsFound {
  int fd;  // the caller's to close
  termios saved;
};

// The start of a use of the terminal. Ignores SIGPIPE, so that a broken
// standard output is a failed write that the caller says, not the
// program's end with the key mode on; checks that standard output is open;
// then opens the controlling terminal for reading and writing
// (terminal::openTerminal), and reads its mode. Where it cannot, says why
// and returns nothing, with `failure` the status to end with: kFailed with
// standard output closed, kNoTerminal with no terminal (said as
// `noTerminal`, then the system's reason).
std::optional<TerminalAsFound> startOnTheTerminal(const std::string& noTerminal,
                                                  int& failure);

// Runs `run` on `terminal`, of mode `saved`, in the key mode with
// `sequences` asked for, and leaves the mode after it. Says why where the
// mode cannot be changed (for `purpose`, "the keys") or put back, and then
// returns kFailed; else the status `run` returned.
int inKeyMode(const TerminalAsFound& terminal,
              const ProtocolSequences& sequences, const std::string& purpose,
              const std::function<int()>& run);

}  // namespace keys

#endif  // KEYS_TERMINAL_TERMINAL_START_H
