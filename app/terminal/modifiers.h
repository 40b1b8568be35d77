// The value of a key that a terminal reports as a code point and the
// modifiers held with it, as kitty's keyboard protocol and xterm's
// modifyOtherKeys do. Under either, a key press has the value that the same
// key's bytes have with no protocol on (the README's key table): what the
// protocols tell beyond those bytes changes nothing.

#ifndef APP_TERMINAL_MODIFIERS_H
#define APP_TERMINAL_MODIFIERS_H

#include <optional>

#include "account.h"

namespace terminal {

// The modifiers that can change a key's value, read from a modifiers
// parameter: 1 plus a mask of Shift 1, Alt 2, Ctrl 4, Super 8, Hyper 16,
// Meta 32, Caps Lock 64 and Num Lock 128. Alt, which a terminal sends as an
// Escape before the key, changes nothing; nor do the others.
struct Modifiers {
  bool shift;
  bool ctrl;
  bool capsLock;
};

// The modifiers of a modifiers parameter (left out: none). Nothing for a
// parameter that is not 1 plus a mask.
std::optional<Modifiers> readModifiers(std::optional<char32_t> parameter);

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
// (character_code::latin1Value), but 0 for a code point past U+10FFFF or of a
// private use area, where terminals put their function keys. Tells
// `account`, where there is one, which of these it is.
int characterValue(char32_t codePoint, Account* account = nullptr);

}  // namespace terminal

#endif  // APP_TERMINAL_MODIFIERS_H
