// readKey for POSIX terminals: one key from the controlling terminal.
//
// The terminal is /dev/tty, so redirected standard input or output does not
// matter; it is opened for reading only, as nothing is written to it. A
// ModeGuard holds it in the key mode for the read and puts the user's mode
// back, whatever happens meanwhile. The bytes are read one at a time
// (source.h), so what the terminal sent after the key stays unread for
// whoever reads next.

#include <unistd.h>

#include "../read_key.h"
#include "terminal/guard.h"
#include "terminal/reader.h"
#include "terminal/source.h"

int readKey() {
  const int terminal = terminal::openTerminal(terminal::Use::kRead);
  if (terminal < 0) {
    return -1;
  }
  int key = -1;
  termios saved{};
  if (tcgetattr(terminal, &saved) == 0) {
    terminal::ModeGuard guard(terminal, saved);
    if (guard.enter()) {
      terminal::TerminalSource source(terminal);
      key = terminal::readKeyFrom(source);
    }
    if (!guard.leave()) {
      key = -1;
    }
  }
  close(terminal);
  return key;
}
