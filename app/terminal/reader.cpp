// The reader: bytes from a ByteSource, one at a time, into the decoder.

#include "terminal/reader.h"

#include <array>

#include "terminal/value.h"

namespace terminal {

namespace {

// Reads on after `start`, the first bytes of a long key, to the end of its
// sequence, counting in `length` what it takes. Returns its key, incomplete
// where the bytes stop coming first; nothing when the source fails.
std::optional<Key> readTheRestOfALongKey(ByteSource& source,
                                         const unsigned char* start,
                                         std::size_t& length) {
  for (;;) {
    const NextByte next = source.next(kSequenceWait);
    switch (next.outcome) {
      case NextByte::kFailure:
        return std::nullopt;
      case NextByte::kSilence:
        return finishLongKey(start, std::nullopt);
      case NextByte::kByte:
        ++length;
        if (!continuesLongKey(next.byte)) {
          return finishLongKey(start, next.byte);
        }
        break;
    }
  }
}

}  // namespace

std::optional<Keystroke> readKeystroke(ByteSource& source) {
  std::array<unsigned char, kMaxKeyLength> bytes{};
  std::size_t size = 0;
  for (;;) {
    const NextByte next =
        source.next(size == 0 ? std::nullopt : std::optional(kSequenceWait));
    bool noMoreInput = false;
    if (next.outcome == NextByte::kByte) {
      bytes.at(size) = next.byte;
      ++size;
    } else if (next.outcome == NextByte::kSilence && size > 0) {
      noMoreInput = true;
    } else {
      return std::nullopt;
    }
    // It takes every byte read, as the decoder never looks past what it
    // returns.
    const Decoded decoded = decodeKey(bytes.data(), size, noMoreInput);
    switch (decoded.outcome) {
      case Decoded::kNeedMore:
        continue;
      case Decoded::kKey:
        return Keystroke{decoded.key, size};
      case Decoded::kLongKey: {
        const std::optional<Key> whole =
            readTheRestOfALongKey(source, bytes.data(), size);
        if (!whole) {
          return std::nullopt;
        }
        return Keystroke{*whole, size};
      }
    }
  }
}

int readKeyFrom(ByteSource& source) {
  for (;;) {
    const std::optional<Keystroke> keystroke = readKeystroke(source);
    if (!keystroke) {
      return -1;
    }
    if (const std::optional<int> value = valueOf(keystroke->key).value) {
      return *value;
    }
  }
}

}  // namespace terminal
