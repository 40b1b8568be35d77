// Waiting for input in select, for macOS, whose poll rejects terminals.
// select's set holds descriptors below FD_SETSIZE only: a higher one is moved
// down first, and one that cannot be is never put in the set.

#include <fcntl.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "terminal/wait.h"

namespace terminal {

int waitableDescriptor(int fd) {
  if (fd < FD_SETSIZE) {
    return fd;
  }
  // The lowest free number from 0 up; the old one is no longer needed.
  const int low = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  close(fd);
  if (low >= FD_SETSIZE) {
    close(low);
    return -1;
  }
  return low;
}

InputWait waitForInput(int fd, std::chrono::milliseconds timeout) {
  if (fd < 0 || fd >= FD_SETSIZE) {
    return InputWait::kFailed;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    const auto left = std::max(
        std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now()),
        std::chrono::microseconds(0));
    timeval wait{};
    wait.tv_sec = static_cast<decltype(wait.tv_sec)>(left.count() / 1000000);
    wait.tv_usec = static_cast<decltype(wait.tv_usec)>(left.count() % 1000000);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    const int ready = select(fd + 1, &readable, nullptr, nullptr, &wait);
    if (ready > 0) {
      return FD_ISSET(fd, &readable) ? InputWait::kReadable
                                     : InputWait::kFailed;
    }
    if (ready == 0) {
      return InputWait::kTimedOut;
    }
    if (errno != EINTR) {
      return InputWait::kFailed;
    }
  }
}

}  // namespace terminal
