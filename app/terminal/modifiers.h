// The value of a key that a terminal reports as a code point and the
// modifiers held with it, as kitty's keyboard protocol and xterm's
// modifyOtherKeys do.

#ifndef APP_TERMINAL_MODIFIERS_H
#define APP_TERMINAL_MODIFIERS_H

#include <optional>

#include "account.h"

namespace terminal {

// The modifier bits of a mask (other bits are ignored).
inline constexpr unsigned int kShift = 1;
inline constexpr unsigned int kAlt = 2;
inline constexpr unsigned int kCtrl = 4;

// The mask that a modifiers parameter gives as 1 plus the mask (left out:
// 1, no modifiers). Nothing for a parameter that is not 1 plus a mask.
std::optional<unsigned int> maskOf(std::optional<char32_t> modifiers);

// The value of `codePoint` typed with the modifiers of `mask`. Shift makes a
// letter its capital; Ctrl then makes space, '@', a letter and [ \ ] ^ _
// their control codes (Ctrl+c 3, Ctrl+space 0) and '?' DEL (127), and leaves
// any other character as it is; Alt changes nothing. The character then
// gives its value as a key does from UTF-8 input, except that a code point
// past U+10FFFF or of a private use area (where terminals put function keys)
// gives 0. Tells `account`, where there is one, of each decision.
int modifiedKeyValue(char32_t codePoint, unsigned int mask,
                     Account* account = nullptr);

}  // namespace terminal

#endif  // APP_TERMINAL_MODIFIERS_H
