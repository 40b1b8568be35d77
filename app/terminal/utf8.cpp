// UTF-8 as a terminal sends it, with 8-bit bytes where it is not.

#include "utf8.h"

#include "key_value.h"

namespace terminal {

Decoded decodeCharacter(const unsigned char* bytes, std::size_t size,
                        bool noMoreInput) {
  const unsigned char lead = bytes[0];
  if (lead < 0x80) {
    return Decoded::key(lead, 1);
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
    return Decoded::key(key_value::byteValue(lead), 1);
  }
  for (std::size_t i = 1; i <= continuations; ++i) {
    if (i == size) {
      // The rest did not come in time: an 8-bit terminal sent this byte.
      return noMoreInput ? Decoded::key(key_value::byteValue(lead), size)
                         : Decoded::needMore();
    }
    const unsigned char next = bytes[i];
    if (next < low || next > high) {
      // Malformed: the byte that breaks the sequence has been read, and
      // goes with it.
      return Decoded::key(key_value::byteValue(lead), i + 1);
    }
    codePoint = (codePoint << 6U) | (next & 0x3FU);
    low = 0x80;
    high = 0xBF;
  }
  return Decoded::key(key_value::latin1Value(codePoint), continuations + 1);
}

}  // namespace terminal
