// Two descriptors made together, as a pipe, a pair of sockets or a
// pseudo-terminal's two sides, both closed when the holder goes.

#ifndef TESTS_SUPPORT_DESCRIPTOR_PAIR_H
#define TESTS_SUPPORT_DESCRIPTOR_PAIR_H

#include <unistd.h>

#include <array>
#include <cstddef>

struct DescriptorPair {
  DescriptorPair() = default;
  ~DescriptorPair() {
    closeEnd(0);
    closeEnd(1);
  }
  DescriptorPair(const DescriptorPair&) = delete;
  DescriptorPair& operator=(const DescriptorPair&) = delete;

  // Closes ends[i] now, if it is open, and marks it closed.
  void closeEnd(std::size_t i) {
    if (ends.at(i) >= 0) {
      close(ends.at(i));
      ends.at(i) = -1;
    }
  }

  // Filled by the call that makes them (pipe(pair.ends.data())); -1 where
  // none is open.
  std::array<int, 2> ends{-1, -1};
};

#endif  // TESTS_SUPPORT_DESCRIPTOR_PAIR_H
