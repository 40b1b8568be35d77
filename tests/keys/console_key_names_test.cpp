// The names of a Windows console's key events, by their virtual keys and
// characters: as the terminal's keys are named.

#include "console_key_names.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace keys {
namespace {

constexpr std::uint32_t kRightAlt = 0x0001;
constexpr std::uint32_t kLeftAlt = 0x0002;
constexpr std::uint32_t kRightCtrl = 0x0004;
constexpr std::uint32_t kLeftCtrl = 0x0008;
constexpr std::uint32_t kShift = 0x0010;
constexpr std::uint32_t kNumLock = 0x0020;
constexpr std::uint32_t kEnhanced = 0x0100;

TEST(ConsoleKeyNames, NameEachEventAsTheTerminalsKeysAreNamed) {
  struct Case {
    const char* what;
    console::KeyEvent event;
    const char* name;
  };
  const Case cases[] = {
      {"a", {true, 0x41, u'a', 0, 1}, "a"},
      {"A with Shift", {true, 0x41, u'A', kShift, 1}, "A"},
      {"e acute", {true, 0x45, u'\u00e9', 0, 1}, "\xc3\xa9"},
      {"e acute by AltGr",
       {true, 0x45, u'\u00e9', kLeftCtrl | kRightAlt, 1},
       "\xc3\xa9"},
      {"Alt+x", {true, 0x58, u'x', kLeftAlt, 1}, "Alt+x"},
      {"Ctrl+Alt+a, which types nothing",
       {true, 0x41, 0, kLeftCtrl | kLeftAlt, 1},
       "Ctrl+Alt+a"},
      {"Ctrl+C", {true, 0x43, 0x03, kLeftCtrl, 1}, "Ctrl+c"},
      {"Ctrl+Shift+C",
       {true, 0x43, 0x03, kLeftCtrl | kShift, 1},
       "Ctrl+Shift+c"},
      {"Ctrl+Up", {true, 0x26, 0, kLeftCtrl | kEnhanced, 1}, "Ctrl+Up"},
      {"right Ctrl+Up", {true, 0x26, 0, kRightCtrl | kEnhanced, 1}, "Ctrl+Up"},
      {"Ctrl+Alt+Delete",
       {true, 0x2E, 0, kLeftCtrl | kLeftAlt | kEnhanced, 1},
       "Ctrl+Alt+Delete"},
      {"right Alt+F4", {true, 0x73, 0, kRightAlt, 1}, "Alt+F4"},
      {"Home", {true, 0x24, 0, kEnhanced, 1}, "Home"},
      {"End", {true, 0x23, 0, kEnhanced, 1}, "End"},
      {"Up on the keypad", {true, 0x26, 0, 0, 1}, "KP Up"},
      {"Shift+Tab", {true, 0x09, u'\t', kShift, 1}, "Shift+Tab"},
      {"F5", {true, 0x74, 0, 0, 1}, "F5"},
      {"F24", {true, 0x87, 0, 0, 1}, "F24"},
      {"Escape", {true, 0x1B, 0x1B, 0, 1}, "Escape"},
      {"Enter", {true, 0x0D, u'\r', 0, 1}, "Enter"},
      {"keypad Enter", {true, 0x0D, u'\r', kEnhanced, 1}, "KP Enter"},
      {"Backspace", {true, 0x08, 0x08, 0, 1}, "Backspace"},
      {"Ctrl+Backspace", {true, 0x08, 0x7F, kLeftCtrl, 1}, "Ctrl+Backspace"},
      {"Space", {true, 0x20, u' ', 0, 1}, "Space"},
      {"Delete", {true, 0x2E, 0, kEnhanced, 1}, "Delete"},
      {"Page Up", {true, 0x21, 0, kEnhanced, 1}, "Page Up"},
      {"keypad 0", {true, 0x60, u'0', kNumLock, 1}, "0"},
      {"keypad 0 with no character", {true, 0x60, 0, kNumLock, 1}, "KP 0"},
      {"keypad 9 with no character", {true, 0x69, 0, kNumLock, 1}, "KP 9"},
      {"keypad + with no character", {true, 0x6B, 0, kNumLock, 1}, "KP +"},
      {"keypad - with no character", {true, 0x6D, 0, kNumLock, 1}, "KP -"},
      {"keypad 5 with Num Lock off", {true, 0x0C, 0, 0, 1}, "KP Begin"},
      {"keypad /", {true, 0x6F, 0, kEnhanced, 1}, "KP /"},
      {"Shift alone", {true, 0x10, 0, kShift, 1}, "Shift"},
      {"left Ctrl alone", {true, 0x11, 0, kLeftCtrl, 1}, "Left Ctrl"},
      {"right Ctrl alone",
       {true, 0x11, 0, 0x0004 | kEnhanced, 1},
       "Right Ctrl"},
      {"right Alt alone",
       {true, 0x12, 0, kRightAlt | kEnhanced, 1},
       "Right Alt"},
      {"Caps Lock", {true, 0x14, 0, 0x0080, 1}, "Caps Lock"},
      {"the left Windows key", {true, 0x5B, 0, kEnhanced, 1}, "Left Windows"},
      {"a released", {false, 0x41, u'a', 0, 1}, "a released"},
      {"Shift released", {false, 0x10, 0, 0, 1}, "Shift released"},
      {"Alt released with Alt+Numpad's e acute",
       {false, 0x12, u'\u00e9', 0, 1},
       "Left Alt released, with \xC3\xA9"},
      {"a media key", {true, 0xB3, 0, kEnhanced, 1}, "virtual key B3"},
      {"half of a pair", {true, 0, 0xD83D, 0, 1}, "half of a surrogate pair"},
      {"the second half alone",
       {true, 0, 0xDE00, 0, 1},
       "half of a surrogate pair"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(nameOf(c.event), c.name);
  }
}

}  // namespace
}  // namespace keys
