// The queue's operations and its two console messages.

#include "bounded_queue.h"

#include <iostream>

void BoundedQueue::insert(std::int32_t value) {
  if (isFull()) {
    std::cout << "Inserimento elemento " << value << std::endl;
    std::cout << "Coda piena. Operazione non possibile." << std::endl;
    return;
  }
  items[count] = value;
  ++count;
}

std::int32_t BoundedQueue::extract() {
  if (isEmpty()) {
    return 0;
  }
  const std::int32_t head = items[0];
  shiftLeft();
  --count;
  return head;
}

void BoundedQueue::print() const {
  if (isEmpty()) {
    std::cout << "<nessun elemento in coda>";
  }
  for (std::int32_t i = 0; i < count; ++i) {
    std::cout << items[i] << ' ';
  }
  std::cout << std::endl;
}

void BoundedQueue::shiftLeft() {
  for (std::int32_t i = 1; i < count; ++i) {
    items[i - 1] = items[i];
  }
}
