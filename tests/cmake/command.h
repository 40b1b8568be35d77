// Runs a program to its end, as a user runs it from a shell, for the tests
// of the CMake scripts: in a given folder, with a given environment and
// nothing else of the test's, standard input /dev/null.

#ifndef QUEUE_DEMO_TESTS_CMAKE_COMMAND_H_
#define QUEUE_DEMO_TESTS_CMAKE_COMMAND_H_

#include <string>
#include <vector>

namespace cmake_scripts {

struct Ran {
  // The exit status, or 128 plus the signal's number where a signal ended
  // the program, as a shell shows it; -1 where it could not be started.
  int status;
  // Standard output and standard error, in the order written.
  std::string output;
};

// Runs arguments[0], found by its path, with the rest as its arguments and
// environment (NAME=VALUE each) as its whole environment, in folder.
Ran run(const std::vector<std::string>& arguments,
        const std::vector<std::string>& environment, const std::string& folder);

}  // namespace cmake_scripts

#endif  // QUEUE_DEMO_TESTS_CMAKE_COMMAND_H_
