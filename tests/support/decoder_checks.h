// What holds for the terminal key decoder whatever the input, as checks that
// the fuzz target runs on the inputs it makes up and the test suite on the
// fuzz target's seed inputs and on the decoder's tables:
//   - whatever the decoder finds (a key press, or what is no key press)
//     takes at least one byte, no more than it was given and no more than
//     32, where a key ends at the latest, and a key's value is a signed
//     8-bit one;
//   - a byte 0-127 other than Escape is a key of its own value, one byte;
//   - nothing short of the end of what the decoder finds decides on it;
//   - the inspector has words for each key it finds, at least one step,
//     each step words of its own;
//   - reading the bytes one at a time, as the program does, ends with the
//     same key after the same bytes as decoding them all at once, what is no
//     key press before it skipped; or, with no key press in them, takes them
//     all and waits on.

#ifndef TESTS_SUPPORT_DECODER_CHECKS_H
#define TESTS_SUPPORT_DECODER_CHECKS_H

#include <cstddef>
#include <optional>
#include <string>

#include <vector>

#include "framing.h"
#include "scripted_keyboard.h"
#include "terminal/reader.h"
#include "terminal/value.h"
#include "terminal_words.h"

// Whether the inspector's words for `key`, found in bytes[0..size), are at
// least one step, each with words of its own.
inline bool hasWords(const unsigned char* bytes, std::size_t size,
                     const terminal::Key& key) {
  const std::vector<std::string> steps =
      keys::stepsOf(std::vector<unsigned char>(bytes, bytes + size), key,
                    terminal::valueOf(key));
  bool each = !steps.empty();
  for (const std::string& step : steps) {
    each = each && !step.empty();
  }
  return each;
}

// The most bytes that one find of the decoder takes: a key ends at its 32nd
// byte at the latest (HOW-IT-WORKS.md), as the framing's bound says.
inline constexpr std::size_t kLongestFind = 32;
static_assert(kLongestFind == terminal::kMaxKeyLength);

// The first key press in bytes[0..size), all there at once with nothing to
// follow, as terminal::frameKey finds it when each thing it finds is taken
// in turn.
struct FirstKey {
  std::optional<int> value;  // none when no key press is found
  std::size_t taken;         // the bytes up to the key's end, or all of them
};

// What a long key found at bytes[start] comes to, all at once, as the
// reader reads it on to its final byte (or to the end of the bytes, where
// it is cut short): the one place a long key is read.
struct LongKeyEnd {
  std::size_t end;           // one past its last byte
  std::optional<int> value;  // none when it is no key press
  terminal::Key key;
};

inline LongKeyEnd endOfLongKey(const unsigned char* bytes, std::size_t start,
                               std::size_t size) {
  ScriptedKeyboard keyboard({{0, std::string(bytes + start, bytes + size)}});
  const std::optional<terminal::Keystroke> keystroke =
      terminal::readKeystroke(keyboard);
  if (!keystroke) {
    return {size, std::nullopt, {}};
  }
  return {start + keystroke->length, terminal::valueOf(keystroke->key).value,
          keystroke->key};
}

inline FirstKey firstKeyOf(const unsigned char* bytes, std::size_t size) {
  std::size_t start = 0;
  while (start < size) {
    terminal::Key key;
    const terminal::Framing found =
        terminal::frameKey(bytes + start, size - start, true, key);
    if (found.outcome == terminal::Framing::kNeedMore || found.length == 0) {
      break;  // a broken decoder; the checks below tell how
    }
    if (found.outcome == terminal::Framing::kLongKey) {
      const LongKeyEnd whole = endOfLongKey(bytes, start, size);
      start = whole.end;
      if (whole.value) {
        return {whole.value, start};
      }
      continue;
    }
    start += found.length;
    if (const std::optional<int> value = terminal::valueOf(key).value) {
      return {value, start};
    }
  }
  return {std::nullopt, start};
}

// Runs the checks on bytes[0..size). Returns the first that fails, or ""
// when all hold.
inline std::string checkDecoder(const unsigned char* bytes, std::size_t size) {
  std::size_t start = 0;  // where the decoder's present find begins
  std::optional<int> value;
  while (start < size && !value) {
    const unsigned char* at = bytes + start;
    const std::size_t left = size - start;
    const std::string where = " at byte " + std::to_string(start);
    terminal::Key key;
    const terminal::Framing found = terminal::frameKey(at, left, true, key);
    if (found.outcome == terminal::Framing::kNeedMore) {
      return "asks for more with nothing to follow" + where;
    }
    const bool isLong = found.outcome == terminal::Framing::kLongKey;
    if (found.length < 1 || found.length > left ||
        found.length > kLongestFind ||
        (isLong && found.length != kLongestFind)) {
      return "takes " + std::to_string(found.length) + " of " +
             std::to_string(left) + " bytes" + where;
    }
    const std::optional<int> foundValue =
        isLong ? std::nullopt : terminal::valueOf(key).value;
    const bool isKey = foundValue.has_value();
    if (isKey && (*foundValue < -128 || *foundValue > 127)) {
      return "gives " + std::to_string(*foundValue) + where;
    }
    const bool itself = isKey && *foundValue == at[0] && found.length == 1;
    if (at[0] < 0x80 && at[0] != 0x1B && !itself) {
      return "does not take byte " + std::to_string(at[0]) + " as itself" +
             where;
    }
    if (!isLong && !hasWords(at, found.length, key)) {
      return "has no words for the key, or a step without any" + where;
    }
    for (std::size_t prefix = 1; prefix < found.length; ++prefix) {
      terminal::Key partial;
      if (terminal::frameKey(at, prefix, false, partial).outcome !=
          terminal::Framing::kNeedMore) {
        return "decides after " + std::to_string(prefix) + " of its " +
               std::to_string(found.length) + " bytes" + where;
      }
    }
    if (isLong) {
      const LongKeyEnd whole = endOfLongKey(bytes, start, size);
      if (!hasWords(at, whole.end - start, whole.key)) {
        return "has no words for the long key, or a step without any" + where;
      }
      if (whole.value && (*whole.value < -128 || *whole.value > 127)) {
        return "gives " + std::to_string(*whole.value) + where;
      }
      value = whole.value;
      start = whole.end;
      continue;
    }
    if (isKey) {
      value = foundValue;
    }
    start += found.length;
  }

  // One byte at a time; once the bytes are out, a wait without a time limit
  // fails, so with no key press in them the reader gives -1.
  ScriptedKeyboard keyboard(
      {{0, std::string(reinterpret_cast<const char*>(bytes), size)}});
  const int read = terminal::readKeyFrom(keyboard);
  if (read != value.value_or(-1)) {
    return "read one byte at a time gives " + std::to_string(read) +
           ", all at once " + std::to_string(value.value_or(-1));
  }
  if (keyboard.taken() != start) {
    return "read one byte at a time takes " + std::to_string(keyboard.taken()) +
           " bytes, all at once " + std::to_string(start);
  }
  return "";
}

#endif  // TESTS_SUPPORT_DECODER_CHECKS_H
