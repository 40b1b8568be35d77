// The demonstration: a queue of five filled past its capacity, listed,
// emptied with one extraction too many, listed again; then one key press,
// whose value is the exit status.

#include <csignal>
#include <iostream>

#include "bounded_queue.h"
#include "read_key.h"

namespace {

// A write to standard output that fails goes unnoticed, and the run goes on:
// a reader at the other end of a pipe that went away must not end the
// program by SIGPIPE either. Windows has no such signal: there the write
// just fails.
#ifdef SIGPIPE
void ignoreBrokenPipe() { std::signal(SIGPIPE, SIG_IGN); }
#else
void ignoreBrokenPipe() {}
#endif

}  // namespace

int main() {
  ignoreBrokenPipe();

  BoundedQueue queue;
  for (const int value : {3, 10, 8, 3, 1, 4}) {
    queue.insert(value);
  }
  queue.print();

  for (int attempt = 0; attempt < 6; ++attempt) {
    if (queue.isEmpty()) {
      std::cout << "Coda vuota, estrazione non possibile." << std::endl;
    } else {
      std::cout << "Estratto: " << queue.extract() << std::endl;
    }
  }
  queue.print();

  return readKey();
}
