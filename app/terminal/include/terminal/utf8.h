// UTF-8 as a terminal sends it: the leads and how many continuation bytes
// each announces, and a key that does not start with Escape (one ASCII
// byte, one UTF-8 character, or a lone 8-bit byte) framed by them.

#ifndef APP_TERMINAL_INCLUDE_TERMINAL_UTF8_H
#define APP_TERMINAL_INCLUDE_TERMINAL_UTF8_H

#include <cstddef>
#include <cstdint>
#include <optional>

#include "terminal/decoder.h"

namespace terminal {

// What a lead byte announces: how many continuation bytes follow, and the
// range of the first (narrower after some leads, to refuse overlong forms,
// surrogates and code points past U+10FFFF; every later one is 80-BF).
struct Utf8Lead {
  std::uint8_t continuations;
  unsigned char low;
  unsigned char high;
};

// The lead that `byte` is, or nothing where it starts no UTF-8 character
// (00-7F, which are characters of their own, 80-C1 and F5-FF).
std::optional<Utf8Lead> utf8Lead(unsigned char byte);

// Requires size >= 1, bytes[0] other than Escape, and `key` as made. Fills
// in `key` as decodeKey does. A byte 00-7F is a key
// of its own (Form::kByte). A well-formed UTF-8 character is one key
// (kUtf8). A byte 80-FF that does not start a well-formed character is a
// key of that byte, as from an 8-bit terminal: kEightBit where it starts
// none, kBrokenUtf8 at once where a byte breaks the character (that byte is
// taken too), kLeadAlone when `noMoreInput` where the rest did not come.
// Never takes more than the character's own bytes.
Decoded decodeCharacter(const unsigned char* bytes, std::size_t size,
                        bool noMoreInput, Key& key);

}  // namespace terminal

#endif  // APP_TERMINAL_INCLUDE_TERMINAL_UTF8_H
