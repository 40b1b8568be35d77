// The fault interposer's notes (interpose.c: its note effect, and its own
// handler's runs), as a test reads them: a pipe from the program under test,
// a line a note.

#ifndef TESTS_SUPPORT_INTERPOSE_FAULT_NOTES_H
#define TESTS_SUPPORT_INTERPOSE_FAULT_NOTES_H

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "descriptor_pair.h"
#include "pty_session.h"

class FaultNotes {
 public:
  FaultNotes() {
    if (pipe(ends_.ends.data()) != 0) {
      ADD_FAILURE() << "pipe failed";
      return;
    }
    // The program gets the other end only.
    fcntl(ends_.ends[0], F_SETFD, FD_CLOEXEC);
  }

  // The descriptor to give injectFault as `notes`, in the child that starts
  // the program.
  int programsEnd() const { return ends_.ends[1]; }

  // Requires the program started. The next note, or "" once every process
  // that holds the program's end has ended, or the deadline has passed.
  std::string next(Clock::time_point deadline) {
    // The test's own copy of the program's end goes, so that the notes end
    // with the program.
    ends_.closeEnd(1);
    return readLine(ends_.ends[0], deadline);
  }

  // Requires the program started. Takes the notes until they end, or the
  // deadline has passed.
  std::vector<std::string> all(Clock::time_point deadline) {
    std::vector<std::string> taken;
    for (std::string note = next(deadline); !note.empty();
         note = next(deadline)) {
      taken.push_back(note);
    }
    return taken;
  }

 private:
  DescriptorPair ends_;  // the test's end, the program's end
};

#endif  // TESTS_SUPPORT_INTERPOSE_FAULT_NOTES_H
