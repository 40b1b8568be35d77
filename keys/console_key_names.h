// A Windows console key event's name, as the terminal's keys are named
// (key_names.h): the modifiers held, then the key, joined by '+'; a
// release with the word for it. The key is its virtual key, or the
// character it typed.

#ifndef KEYS_CONSOLE_KEY_NAMES_H
#define KEYS_CONSOLE_KEY_NAMES_H

#include <string>

#include "console/decoder.h"

namespace keys {

// A key that types a printable character is that character, with Ctrl or
// Alt where held (Shift is in the character; AltGr, left Ctrl with right
// Alt, is in it too). A key that types a control code is Ctrl with its
// key ("Ctrl+c"), but for Tab, Enter, Escape and Backspace. Any other is
// named by its virtual key: the cursor and editing keys, which without the
// enhanced key's bit are the keypad's ("KP Up"), the function keys, the
// keypad's, the modifiers and locks alone by their own name ("Left Ctrl").
// A virtual key the console gives no name here is shown in hex. Alt let
// go with a character, as Alt+Numpad brings it, is "Left Alt released,
// with é".
std::string nameOf(const console::KeyEvent& event);

}  // namespace keys

#endif  // KEYS_CONSOLE_KEY_NAMES_H
