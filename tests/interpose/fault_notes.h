// The fault interposer's notes (interpose.c: its note effect, and its own
// handler's runs), as a test reads them: a pipe from the program under test,
// a line a note.

#ifndef TESTS_INTERPOSE_FAULT_NOTES_H
#define TESTS_INTERPOSE_FAULT_NOTES_H

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "pty_session.h"

class FaultNotes {
 public:
  FaultNotes() {
    if (pipe(ends_.data()) != 0) {
      ADD_FAILURE() << "pipe failed";
      return;
    }
    // The program gets the other end only.
    fcntl(ends_[0], F_SETFD, FD_CLOEXEC);
  }
  ~FaultNotes() {
    for (const int end : ends_) {
      if (end >= 0) {
        close(end);
      }
    }
  }
  FaultNotes(const FaultNotes&) = delete;
  FaultNotes& operator=(const FaultNotes&) = delete;

  // The descriptor to give injectFault as `notes`, in the child that starts
  // the program.
  int programsEnd() const { return ends_[1]; }

  // Requires the program started. Takes the notes until every process that
  // holds the program's end has ended, or the deadline has passed.
  std::vector<std::string> all(Clock::time_point deadline) {
    closeProgramsEnd();
    std::vector<std::string> taken;
    for (std::string note = readLine(ends_[0], deadline); !note.empty();
         note = readLine(ends_[0], deadline)) {
      taken.push_back(note);
    }
    return taken;
  }

 private:
  // Closes the test's own copy of the program's end, so that the notes end
  // with the program.
  void closeProgramsEnd() {
    if (ends_[1] >= 0) {
      close(ends_[1]);
      ends_[1] = -1;
    }
  }

  std::array<int, 2> ends_{-1, -1};
};

#endif  // TESTS_INTERPOSE_FAULT_NOTES_H
