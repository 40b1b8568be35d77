// A key that does not start with Escape: one ASCII byte, one UTF-8
// character, or a lone 8-bit byte.

#ifndef APP_TERMINAL_UTF8_H
#define APP_TERMINAL_UTF8_H

#include <cstddef>

#include "account.h"
#include "decoded.h"

namespace terminal {

// Requires size >= 1 and bytes[0] other than Escape. A byte 0-127 is its
// own value. A well-formed UTF-8 character is one key, of its code point's
// value as character_code::latin1Value gives it. A byte 0x80-0xFF that does not
// start a well-formed character is itself the value, as from an 8-bit
// terminal (character_code::byteValue): at once where a byte breaks the
// character (that byte is taken too), and when `noMoreInput` where the rest
// did not come. Never takes more than the character's own bytes. Tells
// `account`, where there is one, of each decision.
Decoded decodeCharacter(const unsigned char* bytes, std::size_t size,
                        bool noMoreInput, Account* account = nullptr);

}  // namespace terminal

#endif  // APP_TERMINAL_UTF8_H
