// A Windows console key event's name, as the terminal's keys are named
// (key_names.h): the modifiers held, then the key, joined by '+'; a
// release with the word for it. The key is named as a keyboard has it,
// from its virtual key, or by the character it typed.

#ifndef KEYS_CONSOLE_CONSOLE_KEY_NAMES_H
#define KEYS_CONSOLE_CONSOLE_KEY_NAMES_H

#include <cstdint>
#include <string>

#include "console/key_event.h"

namespace keys {

// The name of `event`. `layoutCharacter` is what the keyboard layout has on
// the event's virtual key, as MapVirtualKeyW(key, MAPVK_VK_TO_CHAR) gives
// it: in the low word the character that the key types alone (a letter as
// its capital), the top bit set for a dead key; 0 where it types none.
//   - A key of the table is named by it, after the modifiers held, whatever
//     it typed: the cursor and editing keys, which without the enhanced
//     key's bit are the keypad's ("KP Up"); the keypad's own keys ("KP 1",
//     "Alt+KP 1"); the function keys; Break, which Ctrl+Pause gives
//     ("Ctrl+Break"); the media and browser keys ("Volume Up"). A modifier
//     or lock key is named alone ("Left Ctrl"), and right Alt with left
//     Ctrl held is "AltGr", as Windows makes AltGr.
//   - Any other key that types a printable character is that character,
//     with Ctrl or Alt where held ("a", "A", "Alt+x"): Shift is in the
//     character, and so is AltGr, left Ctrl with right Alt ("@").
//   - One that types a control code, or nothing, is its key after the
//     modifiers held: a letter or digit as itself ("Ctrl+c", "Ctrl+2"),
//     another key as the layout's character ("Ctrl+\"), a dead key as
//     "Dead" and its accent ("Dead ^"), a key the layout has no character
//     for as its virtual key in hex ("virtual key E4").
//   - A release is its key, with no modifiers, and "released"
//     ("Left Shift released"), whatever character it carries: Wine's
//     console puts the last key's character on the next release. But Alt
//     let go with a character, as Alt+Numpad brings it, names that
//     character ("Left Alt released, with é").
// A character that is not printable is named by its code point
// ("U+000D"), half of a surrogate pair as such.
std::string nameOf(const console::KeyEvent& event,
                   std::uint32_t layoutCharacter);

}  // namespace keys

#endif  // KEYS_CONSOLE_CONSOLE_KEY_NAMES_H
