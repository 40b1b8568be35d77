// One key event of a Windows console, as plain data: the key that went down
// or up, by its virtual key, the UTF-16 unit of the character it brings, the
// state of the modifier and lock keys, and how many presses it stands for.
// What an event is worth is event_value.h's to say.
// Pure: it knows nothing of the console, so it builds and is tested anywhere.

#ifndef APP_CONSOLE_INCLUDE_CONSOLE_KEY_EVENT_H
#define APP_CONSOLE_INCLUDE_CONSOLE_KEY_EVENT_H

#include <cstdint>

namespace console {

// The bits of a key event's control key state, as the console sets them.
namespace control_keys {
inline constexpr std::uint32_t kRightAlt = 0x0001;
inline constexpr std::uint32_t kLeftAlt = 0x0002;
inline constexpr std::uint32_t kRightCtrl = 0x0004;
inline constexpr std::uint32_t kLeftCtrl = 0x0008;
// The key is one of the enhanced keyboard's own: the separate cursor and
// editing keys, right Ctrl and Alt, keypad Enter and /, rather than the
// keypad's digits that share their virtual keys with Num Lock off.
inline constexpr std::uint32_t kEnhancedKey = 0x0100;
}  // namespace control_keys

// One key event of a console.
struct KeyEvent {
  bool keyDown;
  std::uint16_t virtualKey;
  char16_t character;             // 0 when the key produces none
  std::uint32_t controlKeys = 0;  // control_keys bits
  std::uint16_t repeatCount = 1;  // presses the event stands for
};

}  // namespace console

#endif  // APP_CONSOLE_INCLUDE_CONSOLE_KEY_EVENT_H
