// The reads that a program under test makes of its terminal, as the fault
// interposer notes them (every read, with no fault): how a test knows that
// the program has taken what was typed, where the terminal itself cannot
// tell it.

#ifndef TESTS_SUPPORT_READS_NOTED_H
#define TESTS_SUPPORT_READS_NOTED_H

#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

#include "descriptor_pair.h"
#include "inject_fault.h"
#include "pty_session.h"

// The program's reads of its terminal, noted on a pipe.
class ReadsNoted {
 public:
  ReadsNoted() {
    if (pipe(notes_.ends.data()) != 0) {
      ADD_FAILURE() << "pipe failed";
    }
  }

  // What the child runs before it starts the program.
  PtySession::ChildSetup inChild() const {
    const std::array<int, 2> ends = notes_.ends;
    return [ends] {
      close(ends[0]);
      injectFault("read:note", ends[1]);
    };
  }

  // Requires the program started. Waits until it has made its `count`th
  // read of the terminal; false if the deadline passed first.
  bool waitForRead(std::size_t count) {
    notes_.closeEnd(1);
    const std::string noted = "read " + std::to_string(count) + "\n";
    for (std::string line = readLine(notes_.ends[0], deadlineIn());
         !line.empty(); line = readLine(notes_.ends[0], deadlineIn())) {
      if (line == noted) {
        return true;
      }
    }
    return false;
  }

 private:
  DescriptorPair notes_;  // the interposer's notes: read end, write end
};

#endif  // TESTS_SUPPORT_READS_NOTED_H
