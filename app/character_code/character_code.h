// The values that a key press can have, whichever console it comes from.
//
// Both readers, the terminal's and the Windows console's, end with one of
// these: a character's code in the console's single-byte character set as a
// signed 8-bit value, or kUnshownCharacter for a character that the set
// cannot show. Where the set is not a single-byte one (a UTF-8 terminal or
// console), the set is taken to be Latin-1.

#ifndef APP_CHARACTER_CODE_CHARACTER_CODE_H
#define APP_CHARACTER_CODE_CHARACTER_CODE_H

namespace character_code {

// The value for a character that the console's character set cannot show.
inline constexpr int kUnshownCharacter = '?';

// Requires code <= 0xFF. The code as a signed 8-bit value: 0-127 unchanged,
// 128-255 less 256.
int byteValue(unsigned int code);

// The value of a Unicode code point as one key: its Latin-1 code as a signed
// 8-bit value up to U+00FF, kUnshownCharacter above it.
int latin1Value(char32_t codePoint);

}  // namespace character_code

#endif  // APP_CHARACTER_CODE_CHARACTER_CODE_H
