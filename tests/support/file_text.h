// The whole of a file, byte for byte, for the tests that read one of the
// project's or one they wrote: empty where it cannot be read.

#ifndef TESTS_SUPPORT_FILE_TEXT_H
#define TESTS_SUPPORT_FILE_TEXT_H

#include <fstream>
#include <iterator>
#include <string>

inline std::string contentOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file),
          std::istreambuf_iterator<char>()};
}

#endif  // TESTS_SUPPORT_FILE_TEXT_H
