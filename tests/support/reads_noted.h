// The reads that a program under test makes of its terminal, as the fault
// interposer notes them (every read, with no fault): how a test knows that
// the program has taken what was typed, where the terminal itself cannot
// tell it.

#ifndef TESTS_SUPPORT_READS_NOTED_H
#define TESTS_SUPPORT_READS_NOTED_H

#include <cstddef>
#include <string>

#include "fault_notes.h"
#include "inject_fault.h"
#include "pty_session.h"

// The program's reads of its terminal, noted on a pipe.
class ReadsNoted {
 public:
  // What the child runs before it starts the program.
  PtySession::ChildSetup inChild() const {
    const int end = notes_.programsEnd();
    return [end] { injectFault("read:note", end); };
  }

  // Requires the program started. Waits until it has made its `count`th
  // read of the terminal; false if the deadline passed first.
  bool waitForRead(std::size_t count) {
    const std::string noted = "read " + std::to_string(count) + "\n";
    for (std::string note = notes_.next(deadlineIn()); !note.empty();
         note = notes_.next(deadlineIn())) {
      if (note == noted) {
        return true;
      }
    }
    return false;
  }

 private:
  FaultNotes notes_;
};

#endif  // TESTS_SUPPORT_READS_NOTED_H
