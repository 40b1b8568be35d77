// Waiting for input in poll, for every platform whose poll takes terminals.
// poll watches a descriptor of any number.

#include <poll.h>

#include <cerrno>

#include "terminal/wait.h"

namespace terminal {

int waitableDescriptor(int fd) { return fd; }

InputWait waitForInput(int fd, std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd watched{fd, POLLIN, 0};
    const int ready = poll(
        &watched, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    if (ready > 0) {
      // POLLHUP and POLLERR make the read report the end or the error.
      return (watched.revents & POLLNVAL) != 0 ? InputWait::kFailed
                                               : InputWait::kReadable;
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
