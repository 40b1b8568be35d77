// Bytes as a learner reads them: in hex, and in escape notation.

#ifndef KEYS_INCLUDE_KEYS_NOTATION_H
#define KEYS_INCLUDE_KEYS_NOTATION_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace keys {

// Each byte as two hex digits, parted by spaces: "1b 5b 41".
std::string hexOf(const std::vector<unsigned char>& bytes);

// One byte in escape notation: Escape as ESC, space as SP, Delete as DEL,
// the other control codes in caret notation (^C for 03, ^M for Enter),
// printable ASCII as itself, and a byte past 7F in hex (\xE8).
std::string notationOf(unsigned char byte);

// A number in upper-case hex, at least `digits` long: "1B", "00E9".
std::string upperHex(unsigned int number, int digits);

// A code point as Unicode writes it: "U+00E9".
std::string unicodeOf(char32_t code);

// Each byte in escape notation, parted by spaces: "ESC [ 1 ; 5 A".
std::string notationOf(const std::vector<unsigned char>& bytes);
std::string notationOf(std::string_view bytes);

// A byte as the inspector's words show it: its character where it is
// printable ASCII, else in hex ("1B").
std::string shownOf(unsigned char byte);

// A sequence's parameter bytes as they came ("1;5"); where one is not
// printable, each byte shown apart ("1 20").
std::string parametersOf(const unsigned char* bytes, std::size_t size);

// `code` in UTF-8; a code point past U+10FFFF, or a surrogate, as U+FFFD.
std::string utf8Of(char32_t code);

}  // namespace keys

#endif  // KEYS_INCLUDE_KEYS_NOTATION_H
