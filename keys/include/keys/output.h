// What the inspector writes: a word of its own on standard error, and its
// reports on standard output, each flushed as it is written.

#ifndef KEYS_INCLUDE_KEYS_OUTPUT_H
#define KEYS_INCLUDE_KEYS_OUTPUT_H

#include <string>

namespace keys {

// Says `why` on standard error, as "queue-demo-keys: why".
void say(const std::string& why);

// Writes all of `text` to standard output, and flushes it. Returns whether
// all of it went.
bool writeOut(const std::string& text);

// writeOut, and where not all of `text` went, says why ("standard output:
// " and the system's reason).
bool writeOutOrSay(const std::string& text);

}  // namespace keys

#endif  // KEYS_INCLUDE_KEYS_OUTPUT_H
