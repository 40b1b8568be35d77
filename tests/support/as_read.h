// A text as a reader takes it, for the tests that look for a sentence in
// the inspector's help whatever its lines: each run of spaces and line ends
// one space.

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
