// The reader: bytes from a ByteSource, one at a time, into the decoder.

#include "reader.h"

#include <array>
#include <cstddef>

#include "decoder.h"

namespace terminal {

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
