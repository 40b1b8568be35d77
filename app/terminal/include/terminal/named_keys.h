// The keys that a terminal sends by name rather than as a character: one
// table of them, with kitty's code of each where its keyboard protocol
// numbers it, and one table of the final bytes (and numbers) by which the
// legacy sequences name them. The framing, the value rules and whatever
// shows a key by its name all read these two tables, and only these.

#ifndef APP_TERMINAL_INCLUDE_TERMINAL_NAMED_KEYS_H
#define APP_TERMINAL_INCLUDE_TERMINAL_NAMED_KEYS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "terminal/key.h"

namespace terminal {

// What a named key is, for its value: a modifier or lock key pressed on
// its own is no key press; a keypad key that types a character is worth
// that character; any other is a navigation or function key.
enum class KeyKind : std::uint8_t {
  kEditing,   // the cursor and editing keys
  kFunction,  // F1 and up
  kKeypad,    // the keypad's own keys
  kModifier,  // Shift, Ctrl, Alt, Super, Hyper, Meta, ISO Level 3 and 5
  kLock,      // Caps Lock, Scroll Lock, Num Lock
  kOther,     // Print Screen, Pause, Menu and the media keys
};

struct NamedKey {
  std::string_view name;
  KeyKind kind;
  char32_t kittyCode;  // kitty's code for it, 0 where kitty sends it as a
                       // legacy sequence (Up is ESC [ A there too)
  char32_t character;  // the character a keypad key types, else 0
};

// kitty's functional keys (its keyboard protocol's table of them, but for
// Escape, Enter, Tab and Backspace, which it sends as their characters), in
// its order, and the Begin key that legacy sequences name.
inline constexpr NamedKey kNamedKeys[] = {
    {"Insert", KeyKind::kEditing, 0, 0},
    {"Delete", KeyKind::kEditing, 0, 0},
    {"Left", KeyKind::kEditing, 0, 0},
    {"Right", KeyKind::kEditing, 0, 0},
    {"Up", KeyKind::kEditing, 0, 0},
    {"Down", KeyKind::kEditing, 0, 0},
    {"Page Up", KeyKind::kEditing, 0, 0},
    {"Page Down", KeyKind::kEditing, 0, 0},
    {"Home", KeyKind::kEditing, 0, 0},
    {"End", KeyKind::kEditing, 0, 0},
    {"Begin", KeyKind::kEditing, 0, 0},
    {"Caps Lock", KeyKind::kLock, 57358, 0},
    {"Scroll Lock", KeyKind::kLock, 57359, 0},
    {"Num Lock", KeyKind::kLock, 57360, 0},
    {"Print Screen", KeyKind::kOther, 57361, 0},
    {"Pause", KeyKind::kOther, 57362, 0},
    {"Menu", KeyKind::kOther, 57363, 0},
    {"F1", KeyKind::kFunction, 0, 0},
    {"F2", KeyKind::kFunction, 0, 0},
    {"F3", KeyKind::kFunction, 0, 0},
    {"F4", KeyKind::kFunction, 0, 0},
    {"F5", KeyKind::kFunction, 0, 0},
    {"F6", KeyKind::kFunction, 0, 0},
    {"F7", KeyKind::kFunction, 0, 0},
    {"F8", KeyKind::kFunction, 0, 0},
    {"F9", KeyKind::kFunction, 0, 0},
    {"F10", KeyKind::kFunction, 0, 0},
    {"F11", KeyKind::kFunction, 0, 0},
    {"F12", KeyKind::kFunction, 0, 0},
    {"F13", KeyKind::kFunction, 57376, 0},
    {"F14", KeyKind::kFunction, 57377, 0},
    {"F15", KeyKind::kFunction, 57378, 0},
    {"F16", KeyKind::kFunction, 57379, 0},
    {"F17", KeyKind::kFunction, 57380, 0},
    {"F18", KeyKind::kFunction, 57381, 0},
    {"F19", KeyKind::kFunction, 57382, 0},
    {"F20", KeyKind::kFunction, 57383, 0},
    {"F21", KeyKind::kFunction, 57384, 0},
    {"F22", KeyKind::kFunction, 57385, 0},
    {"F23", KeyKind::kFunction, 57386, 0},
    {"F24", KeyKind::kFunction, 57387, 0},
    {"F25", KeyKind::kFunction, 57388, 0},
    {"F26", KeyKind::kFunction, 57389, 0},
    {"F27", KeyKind::kFunction, 57390, 0},
    {"F28", KeyKind::kFunction, 57391, 0},
    {"F29", KeyKind::kFunction, 57392, 0},
    {"F30", KeyKind::kFunction, 57393, 0},
    {"F31", KeyKind::kFunction, 57394, 0},
    {"F32", KeyKind::kFunction, 57395, 0},
    {"F33", KeyKind::kFunction, 57396, 0},
    {"F34", KeyKind::kFunction, 57397, 0},
    {"F35", KeyKind::kFunction, 57398, 0},
    {"KP 0", KeyKind::kKeypad, 57399, '0'},
    {"KP 1", KeyKind::kKeypad, 57400, '1'},
    {"KP 2", KeyKind::kKeypad, 57401, '2'},
    {"KP 3", KeyKind::kKeypad, 57402, '3'},
    {"KP 4", KeyKind::kKeypad, 57403, '4'},
    {"KP 5", KeyKind::kKeypad, 57404, '5'},
    {"KP 6", KeyKind::kKeypad, 57405, '6'},
    {"KP 7", KeyKind::kKeypad, 57406, '7'},
    {"KP 8", KeyKind::kKeypad, 57407, '8'},
    {"KP 9", KeyKind::kKeypad, 57408, '9'},
    {"KP .", KeyKind::kKeypad, 57409, '.'},
    {"KP /", KeyKind::kKeypad, 57410, '/'},
    {"KP *", KeyKind::kKeypad, 57411, '*'},
    {"KP -", KeyKind::kKeypad, 57412, '-'},
    {"KP +", KeyKind::kKeypad, 57413, '+'},
    {"KP Enter", KeyKind::kKeypad, 57414, '\r'},
    {"KP =", KeyKind::kKeypad, 57415, '='},
    {"KP ,", KeyKind::kKeypad, 57416, ','},
    {"KP Left", KeyKind::kKeypad, 57417, 0},
    {"KP Right", KeyKind::kKeypad, 57418, 0},
    {"KP Up", KeyKind::kKeypad, 57419, 0},
    {"KP Down", KeyKind::kKeypad, 57420, 0},
    {"KP Page Up", KeyKind::kKeypad, 57421, 0},
    {"KP Page Down", KeyKind::kKeypad, 57422, 0},
    {"KP Home", KeyKind::kKeypad, 57423, 0},
    {"KP End", KeyKind::kKeypad, 57424, 0},
    {"KP Insert", KeyKind::kKeypad, 57425, 0},
    {"KP Delete", KeyKind::kKeypad, 57426, 0},
    {"KP Begin", KeyKind::kKeypad, 57427, 0},
    {"Media Play", KeyKind::kOther, 57428, 0},
    {"Media Pause", KeyKind::kOther, 57429, 0},
    {"Media Play Pause", KeyKind::kOther, 57430, 0},
    {"Media Reverse", KeyKind::kOther, 57431, 0},
    {"Media Stop", KeyKind::kOther, 57432, 0},
    {"Media Fast Forward", KeyKind::kOther, 57433, 0},
    {"Media Rewind", KeyKind::kOther, 57434, 0},
    {"Media Track Next", KeyKind::kOther, 57435, 0},
    {"Media Track Previous", KeyKind::kOther, 57436, 0},
    {"Media Record", KeyKind::kOther, 57437, 0},
    {"Lower Volume", KeyKind::kOther, 57438, 0},
    {"Raise Volume", KeyKind::kOther, 57439, 0},
    {"Mute Volume", KeyKind::kOther, 57440, 0},
    {"Left Shift", KeyKind::kModifier, 57441, 0},
    {"Left Ctrl", KeyKind::kModifier, 57442, 0},
    {"Left Alt", KeyKind::kModifier, 57443, 0},
    {"Left Super", KeyKind::kModifier, 57444, 0},
    {"Left Hyper", KeyKind::kModifier, 57445, 0},
    {"Left Meta", KeyKind::kModifier, 57446, 0},
    {"Right Shift", KeyKind::kModifier, 57447, 0},
    {"Right Ctrl", KeyKind::kModifier, 57448, 0},
    {"Right Alt", KeyKind::kModifier, 57449, 0},
    {"Right Super", KeyKind::kModifier, 57450, 0},
    {"Right Hyper", KeyKind::kModifier, 57451, 0},
    {"Right Meta", KeyKind::kModifier, 57452, 0},
    {"ISO Level 3 Shift", KeyKind::kModifier, 57453, 0},
    {"ISO Level 5 Shift", KeyKind::kModifier, 57454, 0},
};

// A row of kNamedKeys: there are fewer than 256.
using NamedRow = std::uint8_t;
static_assert(std::size(kNamedKeys) <= 256);

// The row of kNamedKeys named `name`; compiling fails where none is.
constexpr NamedRow namedKey(std::string_view name) {
  for (std::size_t row = 0; row < std::size(kNamedKeys); ++row) {
    if (kNamedKeys[row].name == name) {  // NOLINT: constant index
      return static_cast<NamedRow>(row);
    }
  }
  throw "no such named key";
}

// Which sequences a final byte names a key in.
enum class Introducer : std::uint8_t {
  kCsiOrSs3,      // ESC [ 1 ; 5 A and ESC O A alike
  kCsi,           // ESC [ only
  kSs3,           // ESC O only: the keypad in application mode
  kNumbered,      // ESC [ number ~, and rxvt's $ ^ @ for Shift, Ctrl and
                  // both
  kLinuxConsole,  // ESC [ [ and the byte
};

struct FinalByteKey {
  Introducer introducer;
  unsigned char finalByte;  // for kNumbered, '~'
  std::uint8_t number;      // for kNumbered, the first parameter
  std::uint8_t named;       // its row of kNamedKeys
  // The modifiers that the final byte stands for itself, as rxvt's small
  // letters stand for Ctrl or Shift with an arrow.
  std::uint8_t modifiers = 0;
};

// The legacy sequences of the named keys, as xterm, the VT220, rxvt and the
// Linux console send them. rxvt's Ctrl and Shift with the arrows were seen
// so in urxvt 9.30 under Xvfb; the Linux console's keypad 5 with Num Lock
// off is its terminfo entry's kb2, Begin as xterm's ESC [ E is.
inline constexpr FinalByteKey kFinalByteKeys[] = {
    {Introducer::kCsiOrSs3, 'A', 0, namedKey("Up")},
    {Introducer::kCsiOrSs3, 'B', 0, namedKey("Down")},
    {Introducer::kCsiOrSs3, 'C', 0, namedKey("Right")},
    {Introducer::kCsiOrSs3, 'D', 0, namedKey("Left")},
    {Introducer::kCsiOrSs3, 'E', 0, namedKey("Begin")},
    {Introducer::kCsiOrSs3, 'F', 0, namedKey("End")},
    {Introducer::kCsiOrSs3, 'G', 0, namedKey("Begin")},
    {Introducer::kCsiOrSs3, 'H', 0, namedKey("Home")},
    {Introducer::kCsiOrSs3, 'P', 0, namedKey("F1")},
    {Introducer::kCsiOrSs3, 'Q', 0, namedKey("F2")},
    {Introducer::kCsiOrSs3, 'R', 0, namedKey("F3")},
    {Introducer::kCsiOrSs3, 'S', 0, namedKey("F4")},
    {Introducer::kCsi, 'a', 0, namedKey("Up"), modifier::kShift},
    {Introducer::kCsi, 'b', 0, namedKey("Down"), modifier::kShift},
    {Introducer::kCsi, 'c', 0, namedKey("Right"), modifier::kShift},
    {Introducer::kCsi, 'd', 0, namedKey("Left"), modifier::kShift},
    {Introducer::kSs3, 'a', 0, namedKey("Up"), modifier::kCtrl},
    {Introducer::kSs3, 'b', 0, namedKey("Down"), modifier::kCtrl},
    {Introducer::kSs3, 'c', 0, namedKey("Right"), modifier::kCtrl},
    {Introducer::kSs3, 'd', 0, namedKey("Left"), modifier::kCtrl},
    {Introducer::kSs3, 'j', 0, namedKey("KP *")},
    {Introducer::kSs3, 'k', 0, namedKey("KP +")},
    {Introducer::kSs3, 'l', 0, namedKey("KP ,")},
    {Introducer::kSs3, 'm', 0, namedKey("KP -")},
    {Introducer::kSs3, 'n', 0, namedKey("KP .")},
    {Introducer::kSs3, 'o', 0, namedKey("KP /")},
    {Introducer::kSs3, 'p', 0, namedKey("KP 0")},
    {Introducer::kSs3, 'q', 0, namedKey("KP 1")},
    {Introducer::kSs3, 'r', 0, namedKey("KP 2")},
    {Introducer::kSs3, 's', 0, namedKey("KP 3")},
    {Introducer::kSs3, 't', 0, namedKey("KP 4")},
    {Introducer::kSs3, 'u', 0, namedKey("KP 5")},
    {Introducer::kSs3, 'v', 0, namedKey("KP 6")},
    {Introducer::kSs3, 'w', 0, namedKey("KP 7")},
    {Introducer::kSs3, 'x', 0, namedKey("KP 8")},
    {Introducer::kSs3, 'y', 0, namedKey("KP 9")},
    {Introducer::kSs3, 'M', 0, namedKey("KP Enter")},
    {Introducer::kSs3, 'X', 0, namedKey("KP =")},
    {Introducer::kNumbered, '~', 1, namedKey("Home")},
    {Introducer::kNumbered, '~', 2, namedKey("Insert")},
    {Introducer::kNumbered, '~', 3, namedKey("Delete")},
    {Introducer::kNumbered, '~', 4, namedKey("End")},
    {Introducer::kNumbered, '~', 5, namedKey("Page Up")},
    {Introducer::kNumbered, '~', 6, namedKey("Page Down")},
    {Introducer::kNumbered, '~', 7, namedKey("Home")},
    {Introducer::kNumbered, '~', 8, namedKey("End")},
    {Introducer::kNumbered, '~', 11, namedKey("F1")},
    {Introducer::kNumbered, '~', 12, namedKey("F2")},
    {Introducer::kNumbered, '~', 13, namedKey("F3")},
    {Introducer::kNumbered, '~', 14, namedKey("F4")},
    {Introducer::kNumbered, '~', 15, namedKey("F5")},
    {Introducer::kNumbered, '~', 17, namedKey("F6")},
    {Introducer::kNumbered, '~', 18, namedKey("F7")},
    {Introducer::kNumbered, '~', 19, namedKey("F8")},
    {Introducer::kNumbered, '~', 20, namedKey("F9")},
    {Introducer::kNumbered, '~', 21, namedKey("F10")},
    {Introducer::kNumbered, '~', 23, namedKey("F11")},
    {Introducer::kNumbered, '~', 24, namedKey("F12")},
    {Introducer::kNumbered, '~', 25, namedKey("F13")},
    {Introducer::kNumbered, '~', 26, namedKey("F14")},
    {Introducer::kNumbered, '~', 28, namedKey("F15")},
    {Introducer::kNumbered, '~', 29, namedKey("F16")},
    {Introducer::kNumbered, '~', 31, namedKey("F17")},
    {Introducer::kNumbered, '~', 32, namedKey("F18")},
    {Introducer::kNumbered, '~', 33, namedKey("F19")},
    {Introducer::kNumbered, '~', 34, namedKey("F20")},
    {Introducer::kLinuxConsole, 'A', 0, namedKey("F1")},
    {Introducer::kLinuxConsole, 'B', 0, namedKey("F2")},
    {Introducer::kLinuxConsole, 'C', 0, namedKey("F3")},
    {Introducer::kLinuxConsole, 'D', 0, namedKey("F4")},
    {Introducer::kLinuxConsole, 'E', 0, namedKey("F5")},
};

// What the value rules need of a named key, without its name, so that a
// program that shows no names carries none.
// The characters are ASCII.
struct NamedKeyRule {
  KeyKind kind;
  char character;
};

constexpr std::array<NamedKeyRule, std::size(kNamedKeys)> rulesOfNamedKeys() {
  std::array<NamedKeyRule, std::size(kNamedKeys)> rules{};
  for (std::size_t row = 0; row < rules.size(); ++row) {
    const NamedKey& key = kNamedKeys[row];  // NOLINT: constant index
    rules.at(row) = {key.kind, static_cast<char>(key.character)};
  }
  return rules;
}

inline constexpr std::array<NamedKeyRule, std::size(kNamedKeys)>
    kNamedKeyRules = rulesOfNamedKeys();

// Whether `named` is the row of a modifier or lock key, which pressed on
// its own is no key press (and is named by itself alone).
inline bool isModifierOrLock(std::optional<NamedRow> named) {
  if (!named) {
    return false;
  }
  const KeyKind kind = kNamedKeyRules[*named].kind;
  return kind == KeyKind::kModifier || kind == KeyKind::kLock;
}

// The row of the named key that kitty's code `code` stands for, if any.
std::optional<NamedRow> namedByKittyCode(char32_t code);

// The row of the named key that a legacy sequence names: its final byte
// with `introducer` (for an SS3 sequence, kSs3, which finds the rows of
// kCsiOrSs3 too; for a CSI sequence, kCsi, which finds them too), and for
// kNumbered its first parameter `number`, which may be kitty's code too (it
// sends the keypad's Begin as ESC [ 57427 ~).
std::optional<NamedRow> namedByFinalByte(Introducer introducer,
                                         unsigned char finalByte,
                                         char32_t number = 0);

// The modifiers that `finalByte` stands for itself after `introducer` (kCsi
// or kSs3, as for namedByFinalByte): FinalByteKey::modifiers, else none.
unsigned int modifiersOfFinalByte(Introducer introducer,
                                  unsigned char finalByte);

}  // namespace terminal

#endif  // APP_TERMINAL_INCLUDE_TERMINAL_NAMED_KEYS_H
