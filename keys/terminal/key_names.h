// A key's name as people write it, from the key that the decoder returns
// and the rule that valued it: the modifiers held, then the key, joined by
// '+' ("Ctrl+Up", "Shift+Tab", "Alt+x", "Ctrl+c" for the byte 03,
// "Page Up", "KP 0", "a", "é"); a release or a repeat with the word for it
// ("a released"); a modifier or lock key pressed alone by its own name
// ("Left Shift"). What ends the wait with no key the program knows is
// named by what it is ("an unknown key, ESC [ 99 ~", "a sequence cut
// short"), and with Alt held, as Alt with it ("Alt with a sequence cut
// short"). Where the same bytes are other keys too (readings.h), each has
// its name.

#ifndef KEYS_TERMINAL_KEY_NAMES_H
#define KEYS_TERMINAL_KEY_NAMES_H

#include <string>
#include <vector>

#include "character_set.h"
#include "readings.h"
#include "terminal/key.h"
#include "terminal/value.h"

namespace keys {

// The modifiers come in the order Ctrl, Alt, Shift, Super, Hyper, Meta. A
// lock that is on (Caps Lock, Num Lock) is no key held: it comes after the
// name ("a, Caps Lock on"). A character is named by itself, but for the
// control codes (Ctrl and its letter, "Ctrl+c"), Tab, Enter, Escape,
// Backspace (7F) and Space; kitty's and modifyOtherKeys' characters are
// named by their key's code, with the modifiers that the sequence gives
// (Shift with a is "Shift+a"). A byte that is no UTF-8 character is named
// as the character it is in `set`, where it is one ("é" for E9 in
// ISO-8859-1). `bytes` are the key's, all of them.
std::string nameOf(const std::vector<unsigned char>& bytes,
                   const terminal::Key& key, const terminal::Valued& valued,
                   const CharacterSet& set = {});

// One more key that the bytes are, by name.
struct OtherName {
  std::string key;         // "Ctrl+Backspace", with the key's Alt held too
  const Reading* reading;  // its row
};

// The other keys that `bytes` are (readingsOf), each named as nameOf names
// keys.
std::vector<OtherName> otherNamesOf(const std::vector<unsigned char>& bytes,
                                    const terminal::Key& key,
                                    const terminal::Valued& valued,
                                    const CharacterSet& set = {});

}  // namespace keys

#endif  // KEYS_TERMINAL_KEY_NAMES_H
