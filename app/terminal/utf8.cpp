// UTF-8 as a terminal sends it, with 8-bit bytes where it is not.

#include "utf8.h"

#include "character_code.h"

namespace terminal {

Decoded decodeCharacter(const unsigned char* bytes, std::size_t size,
                        bool noMoreInput, Account* account) {
  const unsigned char lead = bytes[0];
  if (lead < 0x80) {
    tell(account, {Rule::kAscii, lead});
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
    tell(account, {Rule::kEightBit, lead});
    return Decoded::key(character_code::byteValue(lead), 1);
  }
  tell(account, {Rule::kLead, lead, char32_t{low} << 8U | high,
                 static_cast<int>(continuations)});
  for (std::size_t i = 1; i <= continuations; ++i) {
    if (i == size) {
      // The rest did not come in time: an 8-bit terminal sent this byte.
      if (!noMoreInput) {
        return Decoded::needMore();
      }
      tell(account, {Rule::kLeadAlone, lead});
      return Decoded::key(character_code::byteValue(lead), size);
    }
    const unsigned char next = bytes[i];
    if (next < low || next > high) {
      // Malformed: the byte that breaks the sequence has been read, and
      // goes with it.
      tell(account, {Rule::kOutOfRange, next});
      return Decoded::key(character_code::byteValue(lead), i + 1);
    }
    codePoint = (codePoint << 6U) | (next & 0x3FU);
    low = 0x80;
    high = 0xBF;
  }
  const int value = character_code::latin1Value(codePoint);
  tell(account, {Rule::kContinued, bytes[continuations], codePoint});
  tell(account, {Rule::kCharacter, 0, codePoint, value});
  return Decoded::key(value, continuations + 1);
}

}  // namespace terminal
