// A first-in, first-out queue of at most CAPACITY integers.
//
// The elements sit in slots 0 to count - 1 in order of arrival: slot 0 holds
// the head, the next element to leave. Extraction moves the others one slot
// towards the head, so there is no head index and no wrap-around. The queue
// reports a refused insertion and lists its contents on standard output by
// itself; every line it writes is flushed as soon as it ends.

#ifndef QUEUE_BOUNDED_QUEUE_H
#define QUEUE_BOUNDED_QUEUE_H

#include <cstdint>

// The number of slots; the queue is full when it holds this many elements.
inline constexpr int CAPACITY = 5;

class BoundedQueue {
 public:
  // Starts empty. The slots are left as they are: none is read before it is
  // written.
  // cppcheck-suppress uninitMemberVar
  BoundedQueue() = default;

  // Stores `value` at the tail. When the queue is full, writes the two-line
  // refusal on standard output instead and drops `value`.
  void insert(std::int32_t value);

  // Removes and returns the head element. Its callers test isEmpty() first;
  // called on an empty queue all the same, it returns 0 and changes nothing.
  std::int32_t extract();

  bool isEmpty() const { return count == 0; }
  bool isFull() const { return count == CAPACITY; }

  // Writes one line on standard output: each element from head to tail
  // followed by one space, or "<nessun elemento in coda>" when empty.
  void print() const;

 private:
  // Copies slots 1 to count - 1 one slot towards the head, in increasing
  // order of the index.
  void shiftLeft();

  std::int32_t items[CAPACITY];  // NOLINT(*-avoid-c-arrays): fixed slots
  std::int32_t count = 0;
};

#endif  // QUEUE_BOUNDED_QUEUE_H
