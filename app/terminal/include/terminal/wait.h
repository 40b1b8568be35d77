// Waiting, with a timeout, until a terminal has input to read.
//
// Two versions stand behind this one contract, chosen per platform by the
// build: wait_poll.cpp waits in poll, which works on terminals
// everywhere except macOS; wait_select.cpp waits in select, which macOS
// needs, because its poll rejects terminals. select can only watch
// descriptors below FD_SETSIZE, so a descriptor goes through
// waitableDescriptor before it is waited on.

#ifndef APP_TERMINAL_INCLUDE_TERMINAL_WAIT_H
#define APP_TERMINAL_INCLUDE_TERMINAL_WAIT_H

#include <chrono>

namespace terminal {

// What a wait for input ended with.
enum class InputWait {
  kReadable,  // a read will not block: a byte is there, or the end of input
              // or an error, which the read then reports
  kTimedOut,  // nothing came within the timeout
  kFailed,    // the descriptor cannot be waited on
};

// Takes an open descriptor. Returns a descriptor of the same open file that
// waitForInput can wait on: `fd` itself, or a duplicate of it in range, with
// `fd` closed. Returns -1, with `fd` closed, when there is no such
// descriptor. Either way, the caller owns what it returns.
int waitableDescriptor(int fd);

// Requires a descriptor from waitableDescriptor. Waits until `fd` is
// readable, or `timeout` has passed; the time spent in a wait that a signal
// interrupts counts, and the wait goes on. A descriptor out of the wait's
// range, or one that the wait rejects, gives kFailed.
InputWait waitForInput(int fd, std::chrono::milliseconds timeout);

}  // namespace terminal

#endif  // APP_TERMINAL_INCLUDE_TERMINAL_WAIT_H
