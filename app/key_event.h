// Turns the key events of a Windows console into key values.
//
// A console delivers each key as events of a virtual key, a UTF-16 unit and
// whether it went down. The rules, the same as for a terminal's bytes:
//   - a key that produces a character gives its code in the console's
//     character set as a signed 8-bit value, '?' if that set cannot show it;
//     a character that comes as a surrogate pair is one key;
//   - a key that produces no character (cursors, Home, End, Page Up/Down,
//     Insert, Delete, F1-F12) gives 0;
//   - a release, and Shift, Ctrl, Alt, the Windows keys, Caps Lock, Num Lock
//     or Scroll Lock pressed alone, do not end the wait.
// Pure: it knows nothing of the console, so it builds and is tested anywhere.

#ifndef APP_KEY_EVENT_H
#define APP_KEY_EVENT_H

#include <cstdint>
#include <optional>

// One key event of a console.
struct KeyEvent {
  bool keyDown;
  std::uint16_t virtualKey;
  char16_t character;  // 0 when the key produces none
};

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

class KeyEventDecoder {
 public:
  // `characters` must outlive the decoder.
  explicit KeyEventDecoder(const CharacterSet& characters)
      : characters_(characters) {}

  // Takes the next event. Returns the key's value when the event completes a
  // key press, nothing when it does not end the wait (a release, a modifier
  // alone, the first half of a surrogate pair).
  std::optional<int> take(const KeyEvent& event);

 private:
  const CharacterSet& characters_;
  char16_t highSurrogate_ = 0;  // the first half of a pair, while waiting
};

#endif  // APP_KEY_EVENT_H
