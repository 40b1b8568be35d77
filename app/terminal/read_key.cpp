// readKey for POSIX terminals: one key from the controlling terminal.
//
// The terminal is /dev/tty, so redirected standard input or output does not
// matter. A ModeGuard holds it in the key mode for the read and puts the
// user's mode back, whatever happens meanwhile. The bytes are read one at a
// time, so what the terminal sent after the key stays unread for whoever
// reads next.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "../read_key.h"
#include "guard.h"
#include "reader.h"
#include "wait.h"

namespace terminal {

namespace {

// The terminal as a ByteSource. A read that a signal interrupts is taken up
// again; an end of input, a hang-up or an error is a failure.
class TerminalSource final : public ByteSource {
 public:
  explicit TerminalSource(int terminal) : terminal_(terminal) {}

  NextByte next(std::optional<std::chrono::milliseconds> timeout) override {
    if (timeout) {
      switch (waitForInput(terminal_, *timeout)) {
        case InputWait::kReadable:
          break;
        case InputWait::kTimedOut:
          return {NextByte::kSilence, 0};
        case InputWait::kFailed:
          return {NextByte::kFailure, 0};
      }
    }
    unsigned char byte = 0;
    ssize_t count = 0;
    do {
      count = read(terminal_, &byte, 1);
    } while (count < 0 && errno == EINTR);
    return count == 1 ? NextByte{NextByte::kByte, byte}
                      : NextByte{NextByte::kFailure, 0};
  }

 private:
  int terminal_;
};

}  // namespace

}  // namespace terminal

int readKey() {
  const int opened = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) {
    return -1;
  }
  const int terminal = terminal::waitableDescriptor(opened);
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
