// The value rules: what a key (key.h) is worth as the program's exit
// status, and which rule said so. Under any keyboard protocol a key press
// has the value that the same key's bytes have with no protocol on (the key
// table of docs/keys.md): what a protocol tells beyond those bytes changes
// nothing.

#ifndef APP_TERMINAL_INCLUDE_TERMINAL_VALUE_H
#define APP_TERMINAL_INCLUDE_TERMINAL_VALUE_H

#include <cstdint>
#include <optional>

#include "terminal/key.h"

namespace terminal {

// The rule that gave a key its value: one for each way a key ends, so that
// whatever shows a key (the inspector's name and words) tells the same
// story as its value.
enum class ValueRule : std::uint8_t {
  kByte,           // a byte 00-7F: itself
  kEightBit,       // a byte that is no UTF-8 character: itself, signed
  kUtf8,           // a UTF-8 character: its Latin-1 code, signed, or '?'
  kEscape,         // Escape alone: 27
  kIntroducer,     // Alt with [ or O: the introducer
  kRelease,        // a release: no value
  kModifierAlone,  // a modifier or lock key pressed on its own: no value
  kFault,          // parameters that make no key (Key::fault): 0
  kNamedKey,       // a named key that types nothing, a cursor, editing or
                   // function key among them: 0
  kUnknownKey,     // a whole sequence that names no key: 0
  kShiftTab,       // ESC [ Z: Tab
  kKeypad,         // the keypad in application mode (SS3): its character
  kCharacter,      // kitty's or modifyOtherKeys' character (the fields below)
  kIncomplete,     // a sequence whose bytes stopped before its final byte: 0
  kTruncated,      // a sequence still open at the bound: 0
};

// Where kitty's character came from, before Ctrl.
enum class Source : std::uint8_t {
  kText,     // the text that the key typed
  kShifted,  // the shifted key, with Shift held
  kKeypad,   // the keypad key's character
  kCode,     // the key's own code (modifyOtherKeys' too)
};

// What Shift and Caps Lock made of it.
enum class CaseChange : std::uint8_t {
  kNone,
  kShiftCapital,     // Shift made a letter its capital
  kCapsLockCapital,  // Caps Lock did
  kBothCancel,       // both held: the letter stays
  kCapsLockSmall,    // Caps Lock made the shifted key's capital small
};

// What Ctrl made of it, as the terminal's legacy bytes give it.
enum class Control : std::uint8_t {
  kNotHeld,     // no Ctrl, or the text decided
  kCode,        // the character's control code
  kNone,        // the character has none: it stays itself (an ASCII one,
                // or one beyond ASCII with no base layout key sent)
  kBaseCode,    // a character beyond ASCII: its base layout key's code
  kBaseItself,  // a character beyond ASCII whose base layout key has no
                // control code: that key itself
};

struct Valued {
  std::optional<int> value;  // none: no key press, and the wait goes on
  ValueRule rule;
  // For kCharacter:
  Source source = Source::kCode;
  CaseChange caseChange = CaseChange::kNone;
  char32_t character = 0;  // after Shift and Caps Lock, before Ctrl
  Control control = Control::kNotHeld;
};

// The value of `key`, by the key table of docs/keys.md.
Valued valueOf(const Key& key);

}  // namespace terminal

#endif  // APP_TERMINAL_INCLUDE_TERMINAL_VALUE_H
