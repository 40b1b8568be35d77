// A pseudo-terminal for the tests that put a guard on one, without a
// program at its other side: a new terminal in a child, or one opened for
// the length of a test.

#ifndef TESTS_SUPPORT_PTY_NEW_TERMINAL_H
#define TESTS_SUPPORT_PTY_NEW_TERMINAL_H

#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "descriptor_pair.h"
#include "open_pty.h"

// A new pseudo-terminal's side for a program, and its mode.
struct Terminal {
  int fd;
  termios saved;
};

// In a child: a terminal for a guard; the child ends with status 2 if there
// is none.
inline Terminal newTerminalOrExit() {
  int master = -1;
  Terminal terminal{-1, {}};
  if (openpty(&master, &terminal.fd, nullptr, nullptr, nullptr) != 0 ||
      tcgetattr(terminal.fd, &terminal.saved) != 0) {
    _exit(2);
  }
  return terminal;
}

// A pseudo-terminal opened here, closed at the end of the test.
class OpenTerminal {
 public:
  OpenTerminal() {
    if (openpty(sides_.ends.data(), &sides_.ends[1], nullptr, nullptr,
                nullptr) != 0 ||
        tcgetattr(sides_.ends[1], &terminal_.saved) != 0) {
      ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
    }
    terminal_.fd = sides_.ends[1];
  }
  const Terminal& terminal() const { return terminal_; }
  // The other side, where what is written to the terminal comes out.
  int otherSide() const { return sides_.ends[0]; }

 private:
  DescriptorPair sides_;  // the other side, then the program's
  Terminal terminal_{-1, {}};
};

#endif  // TESTS_SUPPORT_PTY_NEW_TERMINAL_H
