// The names of a console's key events: one table of virtual keys, read for
// every key it holds, and the characters for the others.

#include "console_key_names.h"

#include "keys/notation.h"

namespace keys {

namespace {

namespace control_keys = console::control_keys;

constexpr std::uint32_t kShift = 0x0010;  // SHIFT_PRESSED
constexpr std::uint32_t kCtrl =
    control_keys::kLeftCtrl | control_keys::kRightCtrl;
constexpr std::uint32_t kAlt = control_keys::kLeftAlt | control_keys::kRightAlt;

// How a key of the table is named.
enum class Kind : std::uint8_t {
  kKey,       // its name after the modifiers held: "Ctrl+Up"
  kAlone,     // a modifier or lock key: its name alone, "Left Shift"
  kCharacter  // a character not from a key (VK_PACKET): that character
};

// A virtual key's name, and its name with the enhanced key's bit where
// that bit makes it another key: the separate cursor and editing keys
// beside the keypad's that share their virtual keys with Num Lock off,
// the keypad's Enter beside Enter, right Ctrl and Alt beside the left.
struct VirtualKey {
  std::uint16_t code;
  const char* name;
  const char* enhanced;  // none: the same key
  Kind kind;
};

// The virtual keys named here, as Microsoft's list of virtual key codes
// numbers them. Letters and digits are named by themselves, the other
// keys that type characters (the OEM keys) by the layout's character.
constexpr VirtualKey kVirtualKeys[] = {
    {0x03, "Break", nullptr, Kind::kKey},  // VK_CANCEL: Ctrl+Pause
    {0x08, "Backspace", nullptr, Kind::kKey},
    {0x09, "Tab", nullptr, Kind::kKey},
    {0x0C, "KP Begin", nullptr, Kind::kKey},  // keypad 5, Num Lock off
    {0x0D, "Enter", "KP Enter", Kind::kKey},
    {0x10, "Shift", nullptr, Kind::kAlone},
    {0x11, "Left Ctrl", "Right Ctrl", Kind::kAlone},
    {0x12, "Left Alt", "Right Alt", Kind::kAlone},
    {0x13, "Pause", nullptr, Kind::kKey},
    {0x14, "Caps Lock", nullptr, Kind::kAlone},
    {0x15, "Kana", nullptr, Kind::kKey},
    {0x19, "Kanji", nullptr, Kind::kKey},
    {0x1B, "Escape", nullptr, Kind::kKey},
    {0x1C, "Convert", nullptr, Kind::kKey},
    {0x1D, "Nonconvert", nullptr, Kind::kKey},
    {0x20, "Space", nullptr, Kind::kKey},
    {0x21, "KP Page Up", "Page Up", Kind::kKey},
    {0x22, "KP Page Down", "Page Down", Kind::kKey},
    {0x23, "KP End", "End", Kind::kKey},
    {0x24, "KP Home", "Home", Kind::kKey},
    {0x25, "KP Left", "Left", Kind::kKey},
    {0x26, "KP Up", "Up", Kind::kKey},
    {0x27, "KP Right", "Right", Kind::kKey},
    {0x28, "KP Down", "Down", Kind::kKey},
    {0x29, "Select", nullptr, Kind::kKey},
    {0x2A, "Print", nullptr, Kind::kKey},
    {0x2B, "Execute", nullptr, Kind::kKey},
    {0x2C, "Print Screen", nullptr, Kind::kKey},
    {0x2D, "KP Insert", "Insert", Kind::kKey},
    {0x2E, "KP Delete", "Delete", Kind::kKey},
    {0x2F, "Help", nullptr, Kind::kKey},
    {0x5B, "Left Windows", nullptr, Kind::kAlone},
    {0x5C, "Right Windows", nullptr, Kind::kAlone},
    {0x5D, "Menu", nullptr, Kind::kKey},
    {0x5F, "Sleep", nullptr, Kind::kKey},
    {0x60, "KP 0", nullptr, Kind::kKey},
    {0x61, "KP 1", nullptr, Kind::kKey},
    {0x62, "KP 2", nullptr, Kind::kKey},
    {0x63, "KP 3", nullptr, Kind::kKey},
    {0x64, "KP 4", nullptr, Kind::kKey},
    {0x65, "KP 5", nullptr, Kind::kKey},
    {0x66, "KP 6", nullptr, Kind::kKey},
    {0x67, "KP 7", nullptr, Kind::kKey},
    {0x68, "KP 8", nullptr, Kind::kKey},
    {0x69, "KP 9", nullptr, Kind::kKey},
    {0x6A, "KP *", nullptr, Kind::kKey},
    {0x6B, "KP +", nullptr, Kind::kKey},
    {0x6C, "KP ,", nullptr, Kind::kKey},  // VK_SEPARATOR
    {0x6D, "KP -", nullptr, Kind::kKey},
    {0x6E, "KP .", nullptr, Kind::kKey},
    {0x6F, "KP /", nullptr, Kind::kKey},
    {0x70, "F1", nullptr, Kind::kKey},
    {0x71, "F2", nullptr, Kind::kKey},
    {0x72, "F3", nullptr, Kind::kKey},
    {0x73, "F4", nullptr, Kind::kKey},
    {0x74, "F5", nullptr, Kind::kKey},
    {0x75, "F6", nullptr, Kind::kKey},
    {0x76, "F7", nullptr, Kind::kKey},
    {0x77, "F8", nullptr, Kind::kKey},
    {0x78, "F9", nullptr, Kind::kKey},
    {0x79, "F10", nullptr, Kind::kKey},
    {0x7A, "F11", nullptr, Kind::kKey},
    {0x7B, "F12", nullptr, Kind::kKey},
    {0x7C, "F13", nullptr, Kind::kKey},
    {0x7D, "F14", nullptr, Kind::kKey},
    {0x7E, "F15", nullptr, Kind::kKey},
    {0x7F, "F16", nullptr, Kind::kKey},
    {0x80, "F17", nullptr, Kind::kKey},
    {0x81, "F18", nullptr, Kind::kKey},
    {0x82, "F19", nullptr, Kind::kKey},
    {0x83, "F20", nullptr, Kind::kKey},
    {0x84, "F21", nullptr, Kind::kKey},
    {0x85, "F22", nullptr, Kind::kKey},
    {0x86, "F23", nullptr, Kind::kKey},
    {0x87, "F24", nullptr, Kind::kKey},
    {0x90, "Num Lock", nullptr, Kind::kAlone},
    {0x91, "Scroll Lock", nullptr, Kind::kAlone},
    {0x92, "KP =", nullptr, Kind::kKey},  // VK_OEM_NEC_EQUAL
    {0xA0, "Left Shift", nullptr, Kind::kAlone},
    {0xA1, "Right Shift", nullptr, Kind::kAlone},
    {0xA2, "Left Ctrl", nullptr, Kind::kAlone},
    {0xA3, "Right Ctrl", nullptr, Kind::kAlone},
    {0xA4, "Left Alt", nullptr, Kind::kAlone},
    {0xA5, "Right Alt", nullptr, Kind::kAlone},
    {0xA6, "Browser Back", nullptr, Kind::kKey},
    {0xA7, "Browser Forward", nullptr, Kind::kKey},
    {0xA8, "Browser Refresh", nullptr, Kind::kKey},
    {0xA9, "Browser Stop", nullptr, Kind::kKey},
    {0xAA, "Browser Search", nullptr, Kind::kKey},
    {0xAB, "Browser Favorites", nullptr, Kind::kKey},
    {0xAC, "Browser Home", nullptr, Kind::kKey},
    {0xAD, "Volume Mute", nullptr, Kind::kKey},
    {0xAE, "Volume Down", nullptr, Kind::kKey},
    {0xAF, "Volume Up", nullptr, Kind::kKey},
    {0xB0, "Next Track", nullptr, Kind::kKey},
    {0xB1, "Previous Track", nullptr, Kind::kKey},
    {0xB2, "Stop Media", nullptr, Kind::kKey},
    {0xB3, "Play/Pause", nullptr, Kind::kKey},
    {0xB4, "Mail", nullptr, Kind::kKey},
    {0xB5, "Select Media", nullptr, Kind::kKey},
    {0xB6, "Launch App 1", nullptr, Kind::kKey},
    {0xB7, "Launch App 2", nullptr, Kind::kKey},
    {0xE5, "IME Process", nullptr, Kind::kKey},  // VK_PROCESSKEY
    {0xE7, "", nullptr, Kind::kCharacter},       // VK_PACKET
    {0xF6, "Attn", nullptr, Kind::kKey},
    {0xF7, "CrSel", nullptr, Kind::kKey},
    {0xF8, "ExSel", nullptr, Kind::kKey},
    {0xF9, "Erase EOF", nullptr, Kind::kKey},
    {0xFA, "Play", nullptr, Kind::kKey},
    {0xFB, "Zoom", nullptr, Kind::kKey},
};

constexpr std::uint16_t kAltKey = 0x12;       // VK_MENU
constexpr std::uint16_t kRightAltKey = 0xA5;  // VK_RMENU
constexpr std::uint32_t kDeadKey = 0x80000000;

const VirtualKey* rowOf(std::uint16_t code) {
  for (const VirtualKey& key : kVirtualKeys) {
    if (key.code == code) {
      return &key;
    }
  }
  return nullptr;
}

std::string held(std::uint32_t controlKeys) {
  std::string names;
  names += (controlKeys & kCtrl) != 0 ? "Ctrl+" : "";
  names += (controlKeys & kAlt) != 0 ? "Alt+" : "";
  names += (controlKeys & kShift) != 0 ? "Shift+" : "";
  return names;
}

bool isSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Not a control code, C0 or C1, nor a space, nor half of a pair.
bool isPrintable(char16_t unit) {
  return unit > 0x20 && unit != 0x7F && (unit < 0x80 || unit >= 0xA0) &&
         !isSurrogate(unit);
}

// A character as part of a name: itself where printable, else its code
// point; half of a pair cannot be shown alone.
std::string characterName(char16_t unit) {
  if (isSurrogate(unit)) {
    return "half of a surrogate pair";
  }
  return isPrintable(unit) ? utf8Of(unit) : unicodeOf(unit);
}

// The small letter of a capital, as keys are named: the layout gives a
// letter as its capital (Wine's Ö, Ä and Ü too, on the German layout's OEM
// keys). ASCII's and Latin-1's capitals have their small letter 0x20 on.
char16_t smallOf(char16_t unit) {
  const bool capital = (unit >= u'A' && unit <= u'Z') ||
                       (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7);
  return capital ? static_cast<char16_t>(unit + 0x20) : unit;
}

// The key's own name, without the modifiers held; `key` is the event's row
// of kVirtualKeys (rowOf), null where it has none.
std::string keyName(const console::KeyEvent& event, const VirtualKey* key,
                    std::uint32_t layoutCharacter) {
  const std::uint16_t code = event.virtualKey;
  const bool enhanced = (event.controlKeys & control_keys::kEnhancedKey) != 0;
  // Windows makes AltGr as left Ctrl going down and then right Alt, so
  // right Alt comes with left Ctrl held. A layout with no AltGr gives the
  // same for left Ctrl held and right Alt pressed, named AltGr too.
  const bool rightAlt = (code == kAltKey && enhanced) || code == kRightAltKey;
  if (rightAlt && (event.controlKeys & control_keys::kLeftCtrl) != 0) {
    return "AltGr";
  }
  if (key != nullptr) {
    if (key->kind == Kind::kCharacter) {
      return characterName(event.character);
    }
    return enhanced && key->enhanced != nullptr ? key->enhanced : key->name;
  }
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) {
    return utf8Of(smallOf(code));
  }
  const auto character = static_cast<char16_t>(layoutCharacter & 0xFFFFU);
  // A key of no character and no virtual key of its own is shown by its
  // number, since nothing else in its event names it. Wine's AltGr is one,
  // as its console window under X shows and its X keyboard code says: an
  // X key that Wine has no virtual key for gets one left spare, and a scan
  // code handed out in turn from 60, with no enhanced key's bit and no Ctrl
  // or Alt bit, on it or on the keys typed under it. Both numbers change
  // with the layout (E4 and 68 on the German, E3 and 63 on US altgr-intl)
  // and fall on other keys on other layouts (68 is Hiragana's on the
  // French), so no table of them names AltGr.
  if (!isPrintable(character)) {
    return "virtual key " + upperHex(code, 2);
  }
  const std::string own = utf8Of(smallOf(character));
  return (layoutCharacter & kDeadKey) != 0 ? "Dead " + own : own;
}

std::string pressName(const console::KeyEvent& event,
                      std::uint32_t layoutCharacter) {
  const char16_t unit = event.character;
  const std::uint32_t keys = event.controlKeys;
  if (isSurrogate(unit)) {
    return characterName(unit);
  }
  const VirtualKey* row = rowOf(event.virtualKey);
  const std::string key = keyName(event, row, layoutCharacter);
  if (row != nullptr) {
    return row->kind == Kind::kKey ? held(keys) + key : key;
  }
  if (isPrintable(unit)) {
    const bool altGr = (keys & control_keys::kLeftCtrl) != 0 &&
                       (keys & control_keys::kRightAlt) != 0;
    return (altGr ? "" : held(keys & (kCtrl | kAlt))) + utf8Of(unit);
  }
  return held(keys) + key;
}

}  // namespace

std::string nameOf(const console::KeyEvent& event,
                   std::uint32_t layoutCharacter) {
  if (event.keyDown) {
    return pressName(event, layoutCharacter);
  }
  std::string released =
      keyName(event, rowOf(event.virtualKey), layoutCharacter) + " released";
  // Alt's release may carry a character, Alt+Numpad's: the key let go is
  // Alt, with that character.
  if (event.virtualKey == kAltKey && event.character != 0) {
    return released + ", with " + characterName(event.character);
  }
  return released;
}

}  // namespace keys
