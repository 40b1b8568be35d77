// The inspector's standard error and standard output.

#include "keys/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace keys {

// Sends messages to standard error and reports to standard output, and turns a failed write into a
// message and a false result.
void say(const std::string& why) {
  std::fprintf(stderr, "queue-demo-keys: %s\n", why.c_str());
}

bool writeOut(const std::string& text) {
  // fwrite may only fill the buffer; the flush brings out an error such as a full disk.
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
         std::fflush(stdout) == 0;
}

bool writeOutOrSay(const std::string& text) {
  if (writeOut(text)) {
    return true;
  }
  say(std::string("standard output: ") + std::strerror(errno));
  return false;
}

}  // namespace keys
