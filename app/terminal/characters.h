// The characters that the value rules work with: the legacy control codes
// that Ctrl makes, a letter's capital and small forms, and a character's
// value as one key.

#ifndef APP_TERMINAL_CHARACTERS_H
#define APP_TERMINAL_CHARACTERS_H

#include <optional>

namespace terminal {

// Whose plain keyboard a table of control codes is: they agree but for
// Ctrl with ` { | }, which kitty sends as themselves and xterm as 0, 27, 28
// and 29.
enum class Keyboard { kKitty, kXterm };

// The control code that `keyboard` sends, with no protocol on, for Ctrl and
// the key that types `character`: Ctrl+a to Ctrl+z 1 to 26 (and so their
// capitals), Ctrl+@, Ctrl+space and Ctrl+2 0, Ctrl+[ \ ] ^ _ 27 to 31,
// Ctrl+3 to Ctrl+7 27 to 31, Ctrl+/ 31, Ctrl+~ 30, Ctrl+8 and Ctrl+? 127,
// and Ctrl+Backspace (DEL) Backspace's other code, 8. Nothing where it sends
// the character itself (Ctrl+1, Ctrl+9, Ctrl+0, Ctrl+-, Ctrl+Enter...).
std::optional<int> controlCode(char32_t character, Keyboard keyboard);

// A letter's capital: a-z and a grave to thorn (but for the division sign)
// have theirs in Latin-1, y with diaeresis has U+0178. Any other code point
// is its own.
char32_t capitalOf(char32_t codePoint);

// A capital letter's small one, the other way round from capitalOf.
char32_t smallOf(char32_t codePoint);

// The value of a character as one key: as from UTF-8 input
// (character_code::latin1Value), but 0 for a code point where terminals put
// their function keys: a private use area's, or one past U+10FFFF.
int characterValue(char32_t codePoint);

}  // namespace terminal

#endif  // APP_TERMINAL_CHARACTERS_H
