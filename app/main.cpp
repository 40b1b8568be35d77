// The demonstration: a queue of five filled past its capacity, listed,
// emptied with one extraction too many, listed again; then one key press,
// whose value is the exit status.

#include <iostream>

#include "app/read_key.h"
#include "queue/bounded_queue.h"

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
