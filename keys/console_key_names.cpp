// The names of a console's key events, by their virtual keys.

#include "console_key_names.h"

#include <array>
#include <cstdint>

#include "notation.h"

namespace keys {

namespace {

namespace control_keys = console::control_keys;

constexpr std::uint32_t kShift = 0x0010;
constexpr std::uint32_t kCtrl =
    control_keys::kLeftCtrl | control_keys::kRightCtrl;
constexpr std::uint32_t kAlt = control_keys::kLeftAlt | control_keys::kRightAlt;

// A virtual key's name, and the keypad's name of it without the enhanced
// key's bit (the keypad's digits with Num Lock off), where it has one.
struct VirtualKey {
  std::uint16_t code;
  const char* name;
  const char* keypad;
};

// The virtual keys, as the console numbers them, that are named here;
// letters and digits are their characters.
constexpr std::array<VirtualKey, 39> kVirtualKeys = {{
    {0x08, "Backspace", nullptr},
    {0x09, "Tab", nullptr},
    {0x0C, "KP Begin", "KP Begin"},
    {0x0D, "Enter", "Enter"},
    {0x10, "Shift", nullptr},
    {0x11, "Left Ctrl", "Left Ctrl"},
    {0x12, "Left Alt", "Left Alt"},
    {0x13, "Pause", nullptr},
    {0x14, "Caps Lock", nullptr},
    {0x1B, "Escape", nullptr},
    {0x20, "Space", nullptr},
    {0x21, "Page Up", "KP Page Up"},
    {0x22, "Page Down", "KP Page Down"},
    {0x23, "End", "KP End"},
    {0x24, "Home", "KP Home"},
    {0x25, "Left", "KP Left"},
    {0x26, "Up", "KP Up"},
    {0x27, "Right", "KP Right"},
    {0x28, "Down", "KP Down"},
    {0x2C, "Print Screen", nullptr},
    {0x2D, "Insert", "KP Insert"},
    {0x2E, "Delete", "KP Delete"},
    {0x5B, "Left Windows", nullptr},
    {0x5C, "Right Windows", nullptr},
    {0x5D, "Menu", nullptr},
    {0x6A, "KP *", nullptr},
    {0x6B, "KP +", nullptr},
    {0x6C, "KP ,", nullptr},
    {0x6D, "KP -", nullptr},
    {0x6E, "KP .", nullptr},
    {0x6F, "KP /", nullptr},
    {0x90, "Num Lock", nullptr},
    {0x91, "Scroll Lock", nullptr},
    {0xA0, "Left Shift", nullptr},
    {0xA1, "Right Shift", nullptr},
    {0xA2, "Left Ctrl", nullptr},
    {0xA3, "Right Ctrl", nullptr},
    {0xA4, "Left Alt", nullptr},
    {0xA5, "Right Alt", nullptr},
}};

constexpr std::uint16_t kFirstDigit = 0x30;
constexpr std::uint16_t kFirstLetter = 0x41;
constexpr std::uint16_t kFirstKeypadDigit = 0x60;
constexpr std::uint16_t kFirstFunctionKey = 0x70;
constexpr std::uint16_t kFunctionKeys = 24;

std::string held(std::uint32_t controlKeys) {
  std::string names;
  names += (controlKeys & kCtrl) != 0 ? "Ctrl+" : "";
  names += (controlKeys & kAlt) != 0 ? "Alt+" : "";
  names += (controlKeys & kShift) != 0 ? "Shift+" : "";
  return names;
}

// The virtual key's own name: the keypad's where it is one of the keypad's
// keys, the right one of Ctrl and Alt with the enhanced key's bit.
std::string virtualKeyName(std::uint16_t code, bool enhanced) {
  if (code >= kFirstKeypadDigit && code < kFirstKeypadDigit + 10) {
    return "KP " + std::to_string(code - kFirstKeypadDigit);
  }
  if (code >= kFirstFunctionKey && code < kFirstFunctionKey + kFunctionKeys) {
    return "F" + std::to_string(code - kFirstFunctionKey + 1);
  }
  if (code >= kFirstDigit && code < kFirstDigit + 10) {
    return {static_cast<char>(code)};
  }
  if (code >= kFirstLetter && code < kFirstLetter + 26) {
    return {static_cast<char>(code + 0x20)};  // small
  }
  if (enhanced && (code == 0x11 || code == 0x12)) {
    return code == 0x11 ? "Right Ctrl" : "Right Alt";
  }
  if (enhanced && code == 0x0D) {
    return "KP Enter";
  }
  for (const VirtualKey& key : kVirtualKeys) {
    if (key.code == code) {
      return enhanced || key.keypad == nullptr ? key.name : key.keypad;
    }
  }
  return "virtual key " + upperHex(code, 2);
}

bool isModifierOrLock(std::uint16_t code) {
  return code == 0x10 || code == 0x11 || code == 0x12 || code == 0x14 ||
         code == 0x90 || code == 0x91 || (code >= 0xA0 && code <= 0xA5) ||
         code == 0x5B || code == 0x5C;
}

std::string pressName(const console::KeyEvent& event) {
  const char16_t unit = event.character;
  const std::uint32_t keys = event.controlKeys;
  const bool altGr = (keys & control_keys::kLeftCtrl) != 0 &&
                     (keys & control_keys::kRightAlt) != 0;
  if (unit >= 0xD800 && unit <= 0xDFFF) {
    return "half of a surrogate pair";
  }
  if (unit > 0x20 && unit != 0x7F) {
    return (altGr ? "" : held(keys & (kCtrl | kAlt))) + utf8Of(unit);
  }
  if (unit != 0 && unit < 0x20 && unit != 0x08 && unit != 0x09 &&
      unit != 0x0D && unit != 0x1B && event.virtualKey >= kFirstLetter &&
      event.virtualKey < kFirstLetter + 26) {
    const char letter = static_cast<char>(event.virtualKey + 0x20);
    return held(keys | control_keys::kLeftCtrl) + std::string(1, letter);
  }
  const bool enhanced = (keys & control_keys::kEnhancedKey) != 0;
  const std::string name = virtualKeyName(event.virtualKey, enhanced);
  return isModifierOrLock(event.virtualKey) ? name : held(keys) + name;
}

}  // namespace

std::string nameOf(const console::KeyEvent& event) {
  // Alt's release may carry a character, Alt+Numpad's: the key let go is
  // Alt, with that character.
  constexpr std::uint16_t kAltKey = 0x12;
  if (!event.keyDown && event.virtualKey == kAltKey && event.character != 0) {
    console::KeyEvent alt = event;
    alt.character = 0;
    alt.keyDown = true;
    return pressName(alt) + " released, with " +
           pressName(console::KeyEvent{true, 0, event.character, 0, 1});
  }
  return pressName(event) + (event.keyDown ? "" : " released");
}

}  // namespace keys
