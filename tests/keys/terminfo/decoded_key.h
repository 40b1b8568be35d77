// A key as the inspector gets it: framed from a terminal's bytes by the
// demonstration's framing, so that the terminfo tests start from the keys
// a terminal's bytes really make.

#ifndef TESTS_KEYS_TERMINFO_DECODED_KEY_H
#define TESTS_KEYS_TERMINFO_DECODED_KEY_H

#include <cstdlib>
#include <string_view>
#include <vector>

#include "framing.h"
#include "terminal/key.h"

// The key of `bytes`, all of which make one key, with nothing after them.
// A key that takes fewer is a mistake in the test, and ends the program.
inline terminal::Key decodedKey(std::string_view bytes) {
  const std::vector<unsigned char> all(bytes.begin(), bytes.end());
  terminal::Key key;
  const terminal::Framing framing =
      terminal::frameKey(all.data(), all.size(), true, key);
  if (framing.outcome != terminal::Framing::kKey ||
      framing.length != all.size()) {
    std::abort();
  }
  return key;
}

inline std::vector<unsigned char> bytesOf(std::string_view bytes) {
  return {bytes.begin(), bytes.end()};
}

#endif  // TESTS_KEYS_TERMINFO_DECODED_KEY_H
