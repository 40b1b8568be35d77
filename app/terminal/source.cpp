// The controlling terminal, opened and read a byte at a time.

#include "terminal/source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "terminal/wait.h"

namespace terminal {

// Opens the controlling terminal, which TerminalSource then reads one byte per call and
// writeToTerminal writes to until the whole text is out; both retry a call that a signal
// interrupted.
int openTerminal(Use use) {
  const int access = use == Use::kRead ? O_RDONLY : O_RDWR;
  const int opened = open("/dev/tty", access | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) {
    return -1;
  }
  return waitableDescriptor(opened);
}

bool writeToTerminal(int terminal, std::string_view text) {
  std::size_t written = 0;
  while (written < text.size()) {
    // A write may take only part of the text: if 4 of 10 bytes go out, the next turn sends 6 from
    // offset 4.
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

NextByte TerminalSource::next(
    std::optional<std::chrono::milliseconds> timeout) {
  // Without a timeout, the waiting is left to read itself.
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
  // A count of 0 means end of input, so it is a failure, not silence.
  return count == 1 ? NextByte{NextByte::kByte, byte}
                    : NextByte{NextByte::kFailure, 0};
}

}  // namespace terminal
