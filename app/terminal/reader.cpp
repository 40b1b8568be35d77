// The reader: bytes from a ByteSource, one at a time, into the decoder.

#include "reader.h"

#include <array>
#include <cstddef>

#include "decoder.h"

namespace terminal {

namespace {

// Reads on after `start`, the first bytes of a kLongKey, to the end of its
// sequence. Returns its key or no key, whose length does not count; a key
// of 0 where the sequence is cut short, as any sequence is; nothing when the
// source fails.
std::optional<Decoded> readTheRestOfALongKey(ByteSource& source,
                                             const unsigned char* start) {
  for (;;) {
    const NextByte next = source.next(kSequenceWait);
    switch (next.outcome) {
      case NextByte::kFailure:
        return std::nullopt;
      case NextByte::kSilence:
        return Decoded::key(0, kMaxKeyLength);
      case NextByte::kByte:
        if (!continuesLongKey(next.byte)) {
          const std::optional<int> value = finishLongKey(start, next.byte);
          return value ? Decoded::key(*value, kMaxKeyLength)
                       : Decoded::noKey(kMaxKeyLength);
        }
        break;
    }
  }
}

}  // namespace

int readKeyFrom(ByteSource& source) {
  std::array<unsigned char, kMaxKeyLength> bytes{};
  std::size_t size = 0;
  while (true) {
    const NextByte next =
        source.next(size == 0 ? std::nullopt : std::optional(kSequenceWait));
    Decoded decoded = Decoded::needMore();
    if (next.outcome == NextByte::kByte) {
      bytes.at(size) = next.byte;
      ++size;
      decoded = decodeKey(bytes.data(), size, false);
    } else if (next.outcome == NextByte::kSilence && size > 0) {
      decoded = decodeKey(bytes.data(), size, true);
    } else {
      return -1;
    }
    if (decoded.outcome == Decoded::kLongKey) {
      const std::optional<Decoded> whole =
          readTheRestOfALongKey(source, bytes.data());
      if (!whole) {
        return -1;
      }
      decoded = *whole;
    }
    if (decoded.outcome == Decoded::kKey) {
      return decoded.value;
    }
    if (decoded.outcome == Decoded::kNoKey) {
      // It took every byte read, as the decoder never looks past what it
      // returns: the next byte is the first of the next key.
      size = 0;
    }
  }
}

}  // namespace terminal
