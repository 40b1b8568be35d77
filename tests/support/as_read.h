// A text as a reader takes it, for the tests that look for a sentence
// whatever its lines (the inspector's help, CMake's messages, which CMake
// breaks at a width of its own): each run of spaces and line ends one
// space, and none at either end.

#ifndef TESTS_SUPPORT_AS_READ_H
#define TESTS_SUPPORT_AS_READ_H

#include <sstream>
#include <string>

inline std::string asRead(const std::string& text) {
  std::istringstream words(text);
  std::string read;
  for (std::string word; words >> word;) {
    read += (read.empty() ? "" : " ") + word;
  }
  return read;
}

#endif  // TESTS_SUPPORT_AS_READ_H
