// The key decoder: escape sequences, Alt, UTF-8 and 8-bit bytes.

#include "app/key_decoder.h"

#include <algorithm>
#include <array>

namespace {

constexpr unsigned char kEscape = 0x1B;

constexpr Decoded kNeedMore{false, 0, 0};

constexpr Decoded key(int value, std::size_t length) {
  return {true, value, length};
}

// A byte as a signed 8-bit value: 0-127 unchanged, 128-255 less 256.
int byteValue(unsigned int code) {
  return code < 0x80 ? static_cast<int>(code) : static_cast<int>(code) - 256;
}

Decoded decodeAt(const unsigned char* bytes, std::size_t size, bool final);

// One character that does not start with Escape: an ASCII byte, a UTF-8
// sequence, or a lone 8-bit byte.
Decoded decodeCharacter(const unsigned char* bytes, std::size_t size,
                        bool final) {
  const unsigned char lead = bytes[0];
  if (lead < 0x80) {
    return key(lead, 1);
  }
  // How many continuation bytes the lead announces, the bits it carries, and
  // the range of the first continuation byte (narrower after some leads, to
  // refuse overlong forms, surrogates and code points past U+10FFFF).
  std::size_t continuations = 0;
  char32_t codePoint = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
    codePoint = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    codePoint = lead & 0x0FU;
    low = lead == 0xE0 ? 0xA0 : low;
    high = lead == 0xED ? 0x9F : high;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    codePoint = lead & 0x07U;
    low = lead == 0xF0 ? 0x90 : low;
    high = lead == 0xF4 ? 0x8F : high;
  } else {
    return key(byteValue(lead), 1);
  }
  for (std::size_t i = 1; i <= continuations; ++i) {
    if (i == size) {
      // The rest did not come in time: an 8-bit terminal sent this byte.
      return final ? key(byteValue(lead), size) : kNeedMore;
    }
    const unsigned char next = bytes[i];
    if (next < low || next > high) {
      // Malformed: the byte that breaks the sequence has been read, and
      // goes with it.
      return key(byteValue(lead), i + 1);
    }
    codePoint = (codePoint << 6U) | (next & 0x3FU);
    low = 0x80;
    high = 0xBF;
  }
  return key(latin1Value(codePoint), continuations + 1);
}

bool continuesCsi(unsigned char byte) {
  // Parameter bytes 0x30-0x3F and intermediate bytes 0x20-0x2F, except '$',
  // which rxvt sends as a final byte (Shift with a function key).
  return byte >= 0x20 && byte <= 0x3F && byte != '$';
}

bool continuesSs3(unsigned char byte) {
  // Parameter bytes, as in ESC O 2 P (Shift+F1 on some terminals).
  return byte >= 0x30 && byte <= 0x3F;
}

// A sequence of a navigation or function key: bytes[0] is Escape and
// bytes[1] the introducer ('[' or 'O'). Any byte that does not continue it
// ends it, whether a proper final byte or not.
Decoded decodeSequence(const unsigned char* bytes, std::size_t size, bool final,
                       bool (*continues)(unsigned char)) {
  if (size == 2) {
    // Nothing followed the introducer: Alt with '[' or 'O'.
    return final ? key(bytes[1], 2) : kNeedMore;
  }
  if (bytes[1] == '[' && bytes[2] == '[') {
    // The Linux console's F1-F5: ESC [ [ and one letter.
    return size > 3 ? key(0, 4) : final ? key(0, 3) : kNeedMore;
  }
  for (std::size_t i = 2; i < size; ++i) {
    if (!continues(bytes[i])) {
      return key(0, i + 1);
    }
  }
  // Cut short: what came of it is taken.
  return final ? key(0, size) : kNeedMore;
}

// bytes[0] is Escape: Escape alone, a sequence, or Alt with the next key.
Decoded decodeEscape(const unsigned char* bytes, std::size_t size, bool final) {
  if (size == 1) {
    return final ? key(kEscape, 1) : kNeedMore;
  }
  if (bytes[1] == '[') {
    return decodeSequence(bytes, size, final, continuesCsi);
  }
  if (bytes[1] == 'O') {
    return decodeSequence(bytes, size, final, continuesSs3);
  }
  Decoded alted = decodeAt(bytes + 1, size - 1, final);
  if (alted.complete) {
    ++alted.length;
  }
  return alted;
}

Decoded decodeAt(const unsigned char* bytes, std::size_t size, bool final) {
  return bytes[0] == kEscape ? decodeEscape(bytes, size, final)
                             : decodeCharacter(bytes, size, final);
}

}  // namespace

Decoded decodeKey(const unsigned char* bytes, std::size_t size, bool final) {
  // A key ends at its kMaxKeyLength-th byte at the latest: one still open
  // there is cut off, whether or not more is to come.
  const std::size_t seen = std::min(size, kMaxKeyLength);
  const Decoded decoded = decodeAt(bytes, seen, final && seen < kMaxKeyLength);
  if (!decoded.complete && seen == kMaxKeyLength) {
    return key(0, seen);
  }
  return decoded;
}

int latin1Value(char32_t codePoint) {
  return codePoint <= 0xFF ? byteValue(codePoint) : kUnshownCharacter;
}

int readKeyFrom(ByteSource& source) {
  std::array<unsigned char, kMaxKeyLength> bytes{};
  std::size_t size = 0;
  NextByte next = source.next(std::nullopt);
  while (next.outcome == NextByte::kByte) {
    bytes.at(size) = next.byte;
    ++size;
    const Decoded decoded = decodeKey(bytes.data(), size, false);
    if (decoded.complete) {
      return decoded.value;
    }
    next = source.next(kSequenceWait);
  }
  if (next.outcome == NextByte::kSilence && size > 0) {
    return decodeKey(bytes.data(), size, true).value;
  }
  return -1;
}
