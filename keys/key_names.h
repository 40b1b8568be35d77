// A key's name as people write it, from the key that the decoder returns:
// the modifiers held, then the key, joined by '+' ("Ctrl+Up", "Shift+Tab",
// "Alt+x", "Ctrl+c" for the byte 03, "Page Up", "KP 0", "a", "é"); a
// release or a repeat with the word for it ("a released"); a modifier or
// lock key pressed alone by its own name ("Left Shift"). A sequence that
// names no key says so.

#ifndef KEYS_KEY_NAMES_H
#define KEYS_KEY_NAMES_H

#include <string>

#include "terminal/key.h"

namespace keys {

// The modifiers come in the order Ctrl, Alt, Shift, Super, Hyper, Meta. A
// lock that is on (Caps Lock, Num Lock) is no key held: it comes after the
// name ("a, Caps Lock on"). A character is named by itself, but for the
// control codes (Ctrl and its letter, "Ctrl+c"), Tab, Enter, Escape,
// Backspace (7F) and Space; kitty's and modifyOtherKeys' characters are
// named by their key's code, with the modifiers that the sequence gives
// (Shift with a is "Shift+a").
std::string nameOf(const terminal::Key& key);

}  // namespace keys

#endif  // KEYS_KEY_NAMES_H
