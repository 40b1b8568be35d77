// The names of a Windows console's key events, by their virtual keys,
// characters and the layout's character for the key: as the terminal's keys
// are named. The events are shaped as Windows delivers them, and as Wine's
// console window delivered real X keys; the layout's characters are what
// MapVirtualKeyW(key, MAPVK_VK_TO_CHAR) gives for them.

#include "console_key_names.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace keys {
namespace {

using console::control_keys::kLeftAlt;
using console::control_keys::kLeftCtrl;
using console::control_keys::kRightAlt;
using console::control_keys::kRightCtrl;
constexpr std::uint32_t kShift = 0x0010;
constexpr std::uint32_t kNumLock = 0x0020;
constexpr std::uint32_t kCapsLock = 0x0080;
constexpr std::uint32_t kEnhanced = console::control_keys::kEnhancedKey;
constexpr std::uint32_t kAltGr = kLeftCtrl | kRightAlt;

// MapVirtualKeyW's top bit: a dead key.
constexpr std::uint32_t kDead = 0x80000000;

struct Case {
  const char* what;
  console::KeyEvent event;
  std::uint32_t layout;  // the layout's character for the event's key
  const char* name;
};

template <std::size_t size>
void expectNames(const Case (&cases)[size]) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(nameOf(c.event, c.layout), c.name);
  }
}

TEST(ConsoleKeyNames, NameAKeyThatTypesACharacterByIt) {
  const Case cases[] = {
      {"a", {true, 0x41, u'a', 0, 1}, 'A', "a"},
      {"A with Shift", {true, 0x41, u'A', kShift, 1}, 'A', "A"},
      {"a with Caps Lock on", {true, 0x41, u'A', kCapsLock, 1}, 'A', "A"},
      {"Alt+x", {true, 0x58, u'x', kLeftAlt, 1}, 'X', "Alt+x"},
      {"Ctrl with \xC3\xBC, as Wine's German layout types it",
       {true, 0xBD, u'\u00FC', kLeftCtrl, 1},
       0xDC,
       "Ctrl+\xC3\xBC"},
      {"e acute by AltGr, which is in the character",
       {true, 0x45, u'\u00E9', kAltGr, 1},
       'E',
       "\xC3\xA9"},
      {"AltGr+Q on the German layout", {true, 0x51, u'@', kAltGr, 1}, 'Q', "@"},
      {"Wine's AltGr+Q, with no bits for AltGr",
       {true, 0x51, u'@', 0, 1},
       'Q',
       "@"},
      {"e circumflex after a dead key",
       {true, 0x45, u'\u00EA', 0, 1},
       'E',
       "\xC3\xAA"},
      {"Wine's e circumflex, on a virtual key of no name",
       {true, 0xFC, u'\u00EA', 0, 1},
       0,
       "\xC3\xAA"},
      {"a dead key typed twice, its accent",
       {true, 0xDD, u'^', 0, 1},
       kDead | '^',
       "^"},
      {"a character not from a key",
       {true, 0xE7, u'\u00E9', 0, 1},
       0,
       "\xC3\xA9"},
      {"a C1 control code not from a key",
       {true, 0xE7, 0x9B, 0, 1},
       0,
       "U+009B"},
      {"half of a pair",
       {true, 0, 0xD83D, 0, 1},
       0,
       "half of a surrogate pair"},
      {"Wine's first half of U+1F600",
       {true, 0xE1, 0xD83D, 0, 1},
       0,
       "half of a surrogate pair"},
      {"the second half alone",
       {true, 0xE7, 0xDE00, 0, 1},
       0,
       "half of a surrogate pair"},
  };
  expectNames(cases);
}

TEST(ConsoleKeyNames, NameAKeyOfTheTableByItsVirtualKeyWhateverItTypes) {
  const Case cases[] = {
      {"keypad 1, which types 1", {true, 0x61, u'1', kNumLock, 1}, 0, "KP 1"},
      {"keypad 1 with Alt held, Alt+Numpad's digit",
       {true, 0x61, u'1', kLeftAlt | kNumLock, 1},
       0,
       "Alt+KP 1"},
      {"keypad 0 with no character", {true, 0x60, 0, kNumLock, 1}, 0, "KP 0"},
      {"keypad 9", {true, 0x69, u'9', kNumLock, 1}, 0, "KP 9"},
      {"keypad *", {true, 0x6A, u'*', 0, 1}, '*', "KP *"},
      {"keypad +", {true, 0x6B, u'+', 0, 1}, '+', "KP +"},
      {"keypad -", {true, 0x6D, u'-', 0, 1}, '-', "KP -"},
      {"keypad /", {true, 0x6F, u'/', kEnhanced, 1}, '/', "KP /"},
      {"keypad 5 with Num Lock off", {true, 0x0C, 0, 0, 1}, 0, "KP Begin"},
      {"Up on the keypad", {true, 0x26, 0, 0, 1}, 0, "KP Up"},
      {"Up", {true, 0x26, 0, kEnhanced, 1}, 0, "Up"},
      {"Ctrl+Up", {true, 0x26, 0, kLeftCtrl | kEnhanced, 1}, 0, "Ctrl+Up"},
      {"right Ctrl+Up",
       {true, 0x26, 0, kRightCtrl | kEnhanced, 1},
       0,
       "Ctrl+Up"},
      {"Ctrl+Alt+Delete",
       {true, 0x2E, 0, kLeftCtrl | kLeftAlt | kEnhanced, 1},
       0,
       "Ctrl+Alt+Delete"},
      {"F1 with AltGr held", {true, 0x70, 0, kAltGr, 1}, 0, "Ctrl+Alt+F1"},
      {"right Alt+F4", {true, 0x73, 0, kRightAlt, 1}, 0, "Alt+F4"},
      {"Home", {true, 0x24, 0, kEnhanced, 1}, 0, "Home"},
      {"End", {true, 0x23, 0, kEnhanced, 1}, 0, "End"},
      {"Page Up", {true, 0x21, 0, kEnhanced, 1}, 0, "Page Up"},
      {"Delete", {true, 0x2E, 0, kEnhanced, 1}, 0, "Delete"},
      {"Insert", {true, 0x2D, 0, kEnhanced, 1}, 0, "Insert"},
      {"keypad 0 with Num Lock off", {true, 0x2D, 0, 0, 1}, 0, "KP Insert"},
      {"keypad .", {true, 0x6E, u'.', kNumLock, 1}, '.', "KP ."},
      {"keypad . on the German layout, which types a comma",
       {true, 0x6E, u',', kNumLock, 1},
       ',',
       "KP ."},
      {"the keypad's separator, VK_SEPARATOR",
       {true, 0x6C, 0, kNumLock, 1},
       0,
       "KP ,"},
      {"Convert, on a Japanese keyboard", {true, 0x1C, 0, 0, 1}, 0, "Convert"},
      {"Nonconvert, on a Japanese keyboard",
       {true, 0x1D, 0, 0, 1},
       0,
       "Nonconvert"},
      {"F5", {true, 0x74, 0, 0, 1}, 0, "F5"},
      {"F24", {true, 0x87, 0, 0, 1}, 0, "F24"},
      {"Shift+Tab", {true, 0x09, u'\t', kShift, 1}, '\t', "Shift+Tab"},
      {"Escape", {true, 0x1B, 0x1B, 0, 1}, 0x1B, "Escape"},
      {"Enter", {true, 0x0D, u'\r', 0, 1}, '\r', "Enter"},
      {"Ctrl+Enter", {true, 0x0D, u'\n', kLeftCtrl, 1}, '\r', "Ctrl+Enter"},
      {"keypad Enter", {true, 0x0D, u'\r', kEnhanced, 1}, '\r', "KP Enter"},
      {"Backspace", {true, 0x08, 0x08, 0, 1}, 0x08, "Backspace"},
      {"Ctrl+Backspace",
       {true, 0x08, 0x7F, kLeftCtrl, 1},
       0x08,
       "Ctrl+Backspace"},
      {"Space", {true, 0x20, u' ', 0, 1}, ' ', "Space"},
      {"Ctrl+Space", {true, 0x20, u' ', kLeftCtrl, 1}, ' ', "Ctrl+Space"},
      {"Ctrl+Break", {true, 0x03, 0, kLeftCtrl, 1}, 0, "Ctrl+Break"},
      {"Pause", {true, 0x13, 0, 0, 1}, 0, "Pause"},
      {"Volume Up", {true, 0xAF, 0, kEnhanced, 1}, 0, "Volume Up"},
      {"Play/Pause", {true, 0xB3, 0, kEnhanced, 1}, 0, "Play/Pause"},
      {"Menu", {true, 0x5D, 0, kEnhanced, 1}, 0, "Menu"},
  };
  expectNames(cases);
}

TEST(ConsoleKeyNames, NameAModifierOrLockKeyAlone) {
  const Case cases[] = {
      {"Shift", {true, 0x10, 0, kShift, 1}, 0, "Shift"},
      {"left Ctrl", {true, 0x11, 0, kLeftCtrl, 1}, 0, "Left Ctrl"},
      {"right Ctrl",
       {true, 0x11, 0, kRightCtrl | kEnhanced, 1},
       0,
       "Right Ctrl"},
      {"left Alt", {true, 0x12, 0, kLeftAlt, 1}, 0, "Left Alt"},
      {"right Alt", {true, 0x12, 0, kRightAlt | kEnhanced, 1}, 0, "Right Alt"},
      {"AltGr: right Alt after left Ctrl, as Windows makes it",
       {true, 0x12, 0, kAltGr | kEnhanced, 1},
       0,
       "AltGr"},
      {"right Alt with right Ctrl held, which is no AltGr",
       {true, 0x12, 0, kRightCtrl | kRightAlt | kEnhanced, 1},
       0,
       "Right Alt"},
      // The left and right keys' own virtual keys, as a program may write
      // them into the console's input.
      {"VK_RMENU after left Ctrl", {true, 0xA5, 0, kAltGr, 1}, 0, "AltGr"},
      {"VK_LMENU with left Ctrl held",
       {true, 0xA4, 0, kLeftCtrl | kLeftAlt, 1},
       0,
       "Left Alt"},
      {"Caps Lock", {true, 0x14, 0, kCapsLock, 1}, 0, "Caps Lock"},
      {"Num Lock", {true, 0x90, 0, kNumLock | kEnhanced, 1}, 0, "Num Lock"},
      {"the left Windows key",
       {true, 0x5B, 0, kEnhanced, 1},
       0,
       "Left Windows"},
      {"the left Windows key with Shift held",
       {true, 0x5B, 0, kShift | kEnhanced, 1},
       0,
       "Left Windows"},
      {"Wine's AltGr, a spare virtual key of no character",
       {true, 0xE4, 0, 0, 1},
       0,
       "virtual key E4"},
  };
  expectNames(cases);
}

TEST(ConsoleKeyNames, NameAKeyThatTypesNoCharacterByItsKey) {
  const Case cases[] = {
      {"Ctrl+C", {true, 0x43, 0x03, kLeftCtrl, 1}, 'C', "Ctrl+c"},
      {"Ctrl+Shift+C",
       {true, 0x43, 0x03, kLeftCtrl | kShift, 1},
       'C',
       "Ctrl+Shift+c"},
      {"Ctrl+Alt+a, which types nothing",
       {true, 0x41, 0, kLeftCtrl | kLeftAlt, 1},
       'A',
       "Ctrl+Alt+a"},
      {"Ctrl+2, whose NUL is no character",
       {true, 0x32, 0, kLeftCtrl, 1},
       '2',
       "Ctrl+2"},
      {"Ctrl+\\", {true, 0xDC, 0x1C, kLeftCtrl, 1}, '\\', "Ctrl+\\"},
      {"Ctrl+[", {true, 0xDB, 0x1B, kLeftCtrl, 1}, '[', "Ctrl+["},
      {"Ctrl+# on the German layout",
       {true, 0xDC, 0, kLeftCtrl, 1},
       '#',
       "Ctrl+#"},
      {"Ctrl+\xC3\xBC, whose capital the layout gives",
       {true, 0xBA, 0, kLeftCtrl, 1},
       0xDC,
       "Ctrl+\xC3\xBC"},
      {"a dead key", {true, 0xDD, 0, 0, 1}, kDead | '^', "Dead ^"},
      {"the French ^ key under Wine's own US layout, which has ] there",
       {true, 0xDD, 0, 0, 1},
       ']',
       "]"},
      {"a dead key with Shift",
       {true, 0xDD, 0, kShift, 1},
       kDead | '^',
       "Shift+Dead ^"},
      {"a key the layout has nothing on",
       {true, 0xE9, 0, 0, 1},
       0,
       "virtual key E9"},
      // The layout's characters past Latin-1 and a small letter that has no
      // capital there.
      {"Ctrl+\xC5\xAF on the Czech layout",
       {true, 0xBA, 0, kLeftCtrl, 1},
       0x016F,
       "Ctrl+\xC5\xAF"},
      {"Ctrl+\xC3\x9F on the German layout",
       {true, 0xDB, 0, kLeftCtrl, 1},
       0xDF,
       "Ctrl+\xC3\x9F"},
      {"Ctrl+Z, the last letter",
       {true, 0x5A, 0x1A, kLeftCtrl, 1},
       'Z',
       "Ctrl+z"},
  };
  expectNames(cases);
}

TEST(ConsoleKeyNames, NameAReleaseByItsKey) {
  const Case cases[] = {
      {"a", {false, 0x41, u'a', 0, 1}, 'A', "a released"},
      {"A with Shift still held",
       {false, 0x41, u'A', kShift, 1},
       'A',
       "a released"},
      {"Shift, carrying the last key's character as in Wine",
       {false, 0x10, u'A', 0, 1},
       0,
       "Shift released"},
      {"e, after it typed e circumflex",
       {false, 0x45, u'\u00EA', 0, 1},
       'E',
       "e released"},
      {"Wine's Space, carrying a dead key's accent",
       {false, 0x20, u'^', 0, 1},
       ' ',
       "Space released"},
      {"keypad 1 with Alt held",
       {false, 0x61, u'1', kLeftAlt | kNumLock, 1},
       0,
       "KP 1 released"},
      {"AltGr",
       {false, 0x12, 0, kLeftCtrl | kEnhanced, 1},
       0,
       "AltGr released"},
      {"Q under AltGr", {false, 0x51, u'@', kAltGr, 1}, 'Q', "q released"},
      {"a dead key", {false, 0xDD, 0, 0, 1}, kDead | '^', "Dead ^ released"},
      {"Wine's dead key, with no dead key's bit",
       {false, 0xDD, 0, 0, 1},
       '^',
       "^ released"},
      {"Ctrl+\\", {false, 0xDC, 0x1C, kLeftCtrl, 1}, '\\', "\\ released"},
      {"a character not from a key",
       {false, 0xE7, u'\u00E9', 0, 1},
       0,
       "\xC3\xA9 released"},
      {"Alt with Alt+Numpad's e acute",
       {false, 0x12, u'\u00E9', 0, 1},
       0,
       "Left Alt released, with \xC3\xA9"},
      {"Alt with Alt+Numpad's control code",
       {false, 0x12, 0x01, 0, 1},
       0,
       "Left Alt released, with U+0001"},
      {"Alt with Enter's character, Enter typed under Alt",
       {false, 0x12, u'\r', 0, 1},
       0,
       "Left Alt released, with U+000D"},
      {"Alt with a space",
       {false, 0x12, u' ', 0, 1},
       0,
       "Left Alt released, with U+0020"},
      {"Alt with Alt+0160's no-break space, a character",
       {false, 0x12, 0xA0, 0, 1},
       0,
       "Left Alt released, with \xC2\xA0"},
  };
  expectNames(cases);
}

}  // namespace
}  // namespace keys
