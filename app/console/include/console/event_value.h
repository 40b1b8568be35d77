// Values the key events of a Windows console (key_event.h) one by one: what
// each is worth, a key's value or no key press, with the rule that decided.
// A console delivers each key as events, each of them whole: there is
// nothing to frame, only what spans events (a surrogate pair, Alt+Numpad)
// to keep from one to the next. The rules, the same as for a terminal's
// bytes:
//   - a key that produces a character gives its code in the console's
//     character set as a signed 8-bit value, '?' if that set cannot show it;
//     a character that comes as a surrogate pair is one key. A first half
//     whose key is let go before the second half comes gives '?' there
//     (Wine's console sends only the first half, on the press and on the
//     release); a first half of VK_PACKET, a character not from a key,
//     waits through its release, as Windows sends each half down and up;
//   - a navigation or function key that produces no character (the cursor
//     keys, Home, End, Page Up/Down, Insert, Delete, F1-F24, and keypad 5
//     without Num Lock) gives 0;
//   - any other key without a character does not end the wait: Shift, Ctrl,
//     Alt, the Windows keys and the locks, but also dead keys (the accent
//     comes with the next key, as its character), OEM keys, the input
//     method's processing key, media and browser keys. A terminal sends
//     nothing for them either;
//   - a release does not end the wait, except Alt's release when it carries
//     a character after keypad digits were typed with Alt held: Alt+0233 is
//     e acute, given there, and the digits typed meanwhile do not end it.
//     Alt's release with a character but no such digits does not end it
//     either: Wine's console puts the last key's character on the next
//     release, so Alt+a with Alt let go first carries the a again;
//   - AltGr comes as left Ctrl and right Alt, then the key with its
//     character, which is the value as for any other character.
// Pure: it knows nothing of the console, so it builds and is tested anywhere.

#ifndef APP_CONSOLE_INCLUDE_CONSOLE_EVENT_VALUE_H
#define APP_CONSOLE_INCLUDE_CONSOLE_EVENT_VALUE_H

#include <cstdint>
#include <optional>

#include "console/key_event.h"

namespace console {

// A character set, for a character's value as one key.
class CharacterSet {
 public:
  virtual ~CharacterSet() = default;
  // The code of `codePoint` in this set as a signed 8-bit value, or '?'
  // when the set cannot show it.
  virtual int valueOf(char32_t codePoint) const = 0;
};

// Latin-1 as the set for consoles whose code page is not a single-byte one
// (UTF-8 among them): up to U+00FF a character's own code, beyond it '?'.
class Latin1 final : public CharacterSet {
 public:
  int valueOf(char32_t codePoint) const override;
};

// The rule that decided an event, and what of the event it read.
enum class Rule : std::uint8_t {
  // Events that do not end the wait.
  kRelease,         // a key going up
  kAltNumpadDigit,  // a keypad digit typed while Alt alone is held
  kNoCharacter,     // a key without a character, no navigation or function
                    // key: a modifier, lock, dead, OEM or media key
  kHighSurrogate,   // `code`, the first half of a surrogate pair
  kAltReleaseWithoutDigits,  // Alt's release with a character, but no
                             // keypad digit was typed while Alt was held
  // Events that end it.
  kNavigationKey,  // a navigation or function key without a character: 0
  kBrokenPair,     // a first half of a pair followed by no second half: '?'
  kLoneLow,        // `code`, a second half with no first half before it: '?'
  kHalfLetGo,      // the key of the first half `code` went up without the
                   // second half: '?'
  kPair,           // the pair makes the code point `code`, which gives the
                   // value in the console's character set
  kCharacter,      // `code` gives the value in the console's character set
};

// What one event is worth, and why.
struct ValuedEvent {
  std::optional<int> value;  // none: no key press, and the wait goes on
  Rule rule;
  char32_t code = 0;  // for the rules that name it
  // The event is Alt's release carrying a character, Alt+Numpad's: a
  // release that ends the wait. `rule` is then what the character makes.
  bool altRelease = false;
};

// Values the events of one key press, one at a time, keeping what an event
// tells of those after it: the first half of a surrogate pair, and keypad
// digits typed with Alt held.
class EventValuer {
 public:
  // `characters` must outlive the valuer.
  explicit EventValuer(const CharacterSet& characters)
      : characters_(characters) {}

  // Takes the next event. Returns the key's value when the event completes a
  // key press, none when it does not end the wait (a release, a key without
  // a character that is no navigation or function key, a keypad digit under
  // Alt, the first half of a surrogate pair), with the rule that decided.
  ValuedEvent valueOf(const KeyEvent& event);

 private:
  // The value of a character unit of an event that ends the wait, or of
  // half of one.
  ValuedEvent valueOfUnit(char16_t unit);

  const CharacterSet& characters_;
  char16_t highSurrogate_ = 0;    // the first half of a pair, while waiting
  std::uint16_t highKey_ = 0;     // the virtual key that brought it
  bool altNumpadDigits_ = false;  // keypad digits came under the Alt held
};

// Whether `event` lets go of `halfKey`, the virtual key that brought the
// first half of a pair, before the second half came: a key of the keyboard,
// whose press brings all its units, not VK_PACKET (or none), whose halves
// come down and up one after the other.
bool letsGoOfLoneHalf(const KeyEvent& event, std::uint16_t halfKey);

// Whether `event` is Alt going up.
bool isAltRelease(const KeyEvent& event);

// Whether `event` ends Alt+Numpad with its character: Alt's release carrying
// one, where `digitsTyped` says keypad digits came while Alt was held.
bool endsAltNumpad(const KeyEvent& event, bool digitsTyped);

// Whether keypad digits have come with Alt held once `event` is taken, where
// `digitsTyped` said so before it: a digit under Alt alone sets it, Alt
// going down or up clears it, and any other key leaves it as it was.
bool typesAltNumpadDigit(const KeyEvent& event, bool digitsTyped);

// Requires `taken` to be the event that ended the wait, `othersWaiting`
// whether any further event is in the console's input behind it. Returns the
// repeat count of a copy of `taken` to put back into that input, so that the
// presses it stood for beyond the one taken stay for the next reader; 0 when
// nothing is to be put back: the event stood for one press, or was a
// release, or half of a surrogate pair, or other input waits behind it (a
// copy written to the end of the input would then come after that input).
std::uint16_t repeatsToPutBack(const KeyEvent& taken, bool othersWaiting);

}  // namespace console

#endif  // APP_CONSOLE_INCLUDE_CONSOLE_EVENT_VALUE_H
