// What holds for the terminal key decoder whatever the input, as checks that
// the fuzz target runs on the inputs it makes up and the test suite on the
// fuzz target's seed inputs and on the decoder's tables:
//   - whatever the decoder finds (a key press, or what is no key press)
//     takes at least one byte, no more than it was given and no more than
//     32, where a key ends at the latest, and a key's value is a signed
//     8-bit one;
//   - a byte 0-127 other than Escape is a key of its own value, one byte;
//   - nothing short of the end of what the decoder finds decides on it;
//   - with an account, the decoder finds the same, and tells it of at least
//     one decision, each in words of its own;
//   - reading the bytes one at a time, as the program does, ends with the
//     same key after the same bytes as decoding them all at once, what is no
//     key press before it skipped; or, with no key press in them, takes them
//     all and waits on.

#ifndef FUZZ_DECODER_CHECKS_H
#define FUZZ_DECODER_CHECKS_H

#include <cstddef>
#include <optional>
#include <string>

#include "decoder.h"
#include "reader.h"
#include "scripted_keyboard.h"
#include "words.h"

// An account that keeps how many decisions it was told of, and whether each
// had words of its own.
class CountingAccount final : public terminal::Account {
 public:
  void took(const terminal::Decision& decision) override {
    ++told;
    const std::string words = terminal::wordsFor(decision);
    wordless = wordless || words.empty() || words == "?";
  }
  std::size_t told = 0;
  bool wordless = false;
};

// The most bytes that one find of the decoder takes: a key ends at its 32nd
// byte at the latest (HOW-IT-WORKS.md).
inline constexpr std::size_t kLongestFind = 32;

// The first key press in bytes[0..size), all there at once with nothing to
// follow, as terminal::decodeKey finds it when each thing it finds is taken in
// turn.
struct FirstKey {
  std::optional<int> value;  // none when no key press is found
  std::size_t taken;         // the bytes up to the key's end, or all of them
};

// What a kLongKey found at bytes[start] comes to, all at once: its bytes
// end with the first after its kMaxKeyLength that does not continue its
// sequence, or, with none, at the end, where it is cut short as a key of 0.
struct LongKeyEnd {
  std::size_t end;           // one past its last byte
  std::optional<int> value;  // none when it is no key press
};

inline LongKeyEnd endOfLongKey(const unsigned char* bytes, std::size_t start,
                               std::size_t size) {
  std::size_t at = start + kLongestFind;
  while (at < size && terminal::continuesLongKey(bytes[at])) {
    ++at;
  }
  if (at == size) {
    return {size, 0};
  }
  return {at + 1, terminal::finishLongKey(bytes + start, bytes[at])};
}

inline FirstKey firstKeyOf(const unsigned char* bytes, std::size_t size) {
  std::size_t start = 0;
  while (start < size) {
    const terminal::Decoded found =
        terminal::decodeKey(bytes + start, size - start, true);
    if (found.outcome == terminal::Decoded::kNeedMore || found.length == 0) {
      break;  // a broken decoder; the checks below tell how
    }
    if (found.outcome == terminal::Decoded::kLongKey) {
      const LongKeyEnd whole = endOfLongKey(bytes, start, size);
      start = whole.end;
      if (whole.value) {
        return {whole.value, start};
      }
      continue;
    }
    start += found.length;
    if (found.outcome == terminal::Decoded::kKey) {
      return {found.value, start};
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
    const terminal::Decoded found = terminal::decodeKey(at, left, true);
    if (found.outcome == terminal::Decoded::kNeedMore) {
      return "asks for more with nothing to follow" + where;
    }
    const bool isLong = found.outcome == terminal::Decoded::kLongKey;
    if (found.length < 1 || found.length > left ||
        found.length > kLongestFind ||
        (isLong && found.length != kLongestFind)) {
      return "takes " + std::to_string(found.length) + " of " +
             std::to_string(left) + " bytes" + where;
    }
    const bool isKey = found.outcome == terminal::Decoded::kKey;
    if (isKey && (found.value < -128 || found.value > 127)) {
      return "gives " + std::to_string(found.value) + where;
    }
    if (at[0] < 0x80 && at[0] != 0x1B &&
        !(isKey && found.value == at[0] && found.length == 1)) {
      return "does not take byte " + std::to_string(at[0]) + " as itself" +
             where;
    }
    CountingAccount account;
    const terminal::Decoded accounted =
        terminal::decodeKey(at, left, true, &account);
    if (accounted.outcome != found.outcome || accounted.value != found.value ||
        accounted.length != found.length) {
      return "finds another key with an account" + where;
    }
    if (account.told == 0 || account.wordless) {
      return "tells its account of no decision, or of one without words" +
             where;
    }
    for (std::size_t prefix = 1; prefix < found.length; ++prefix) {
      if (terminal::decodeKey(at, prefix, false).outcome !=
          terminal::Decoded::kNeedMore) {
        return "decides after " + std::to_string(prefix) + " of its " +
               std::to_string(found.length) + " bytes" + where;
      }
    }
    if (isLong) {
      const LongKeyEnd whole = endOfLongKey(bytes, start, size);
      if (whole.value && (*whole.value < -128 || *whole.value > 127)) {
        return "gives " + std::to_string(*whole.value) + where;
      }
      value = whole.value;
      start = whole.end;
      continue;
    }
    if (isKey) {
      value = found.value;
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

#endif  // FUZZ_DECODER_CHECKS_H
