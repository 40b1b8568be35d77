// The decoder's tables, as its tests feed them: each case typed at the
// reader from a scripted keyboard with its own clock, for its value and what
// it leaves unread, and held to the fuzz target's checks.

#ifndef TESTS_SUPPORT_DECODER_CASES_H
#define TESTS_SUPPORT_DECODER_CASES_H

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "decoder_checks.h"
#include "scripted_keyboard.h"
#include "terminal/reader.h"

namespace terminal {

struct Case {
  std::string name;
  std::vector<Burst> typed;
  int value;
  std::string left;
};

// The longest pause between two bursts that the wait of 30 ms for the next
// byte of a key still takes as part of the key.
constexpr int kLongestPauseInAKey = 30;
static_assert(kLongestPauseInAKey == kSequenceWait.count());

// Reads each case as the program does, one byte at a time, for its value and
// what it leaves unread. Its bytes, all at once, must then pass the fuzz
// target's checks; and where no pause in them is longer than the wait,
// decoding them at once must give the same key and take what the reader
// took.
inline void expectKeys(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedKeyboard keyboard(c.typed, false);
    EXPECT_EQ(readKeyFrom(keyboard), c.value);
    EXPECT_EQ(keyboard.left(), c.left);

    std::string bytes;
    bool withinTheWait = true;
    for (std::size_t i = 0; i < c.typed.size(); ++i) {
      bytes += c.typed[i].bytes;
      withinTheWait =
          withinTheWait && (i == 0 || c.typed[i].after <= kLongestPauseInAKey);
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    EXPECT_EQ(checkDecoder(data, bytes.size()), "");
    if (withinTheWait) {
      const FirstKey atOnce = firstKeyOf(data, bytes.size());
      EXPECT_EQ(atOnce.value, std::optional<int>(c.value));
      EXPECT_EQ(atOnce.taken, bytes.size() - c.left.size());
    }
  }
}

}  // namespace terminal

#endif  // TESTS_SUPPORT_DECODER_CASES_H
