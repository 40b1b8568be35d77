// UTF-8 as a terminal sends it: the leads and how many continuation bytes
// each announces, by which the framing frames a key that does not start
// with Escape (framing.h), and UTF-8 text read as the framing reads it.

#ifndef APP_TERMINAL_INCLUDE_TERMINAL_UTF8_H
#define APP_TERMINAL_INCLUDE_TERMINAL_UTF8_H

#include <cstddef>
#include <cstdint>
#include <optional>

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

// The character that UTF-8 text, bytes[0..size) with size >= 1, starts
// with, read as the framing reads a key that does not start with Escape
// with no more bytes to come: its code point, or none where the bytes start
// no character (a byte 80-FF of its own, or a lead whose character is
// broken or cut short); and how many bytes it takes, at least one.
struct TextCharacter {
  std::optional<char32_t> code;
  std::size_t length;
};
TextCharacter characterAt(const unsigned char* bytes, std::size_t size);

}  // namespace terminal

#endif  // APP_TERMINAL_INCLUDE_TERMINAL_UTF8_H
