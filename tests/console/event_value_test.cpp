// The console key event rules, over tables of events as a Windows console
// delivers them.

#include "console/event_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace console {
namespace {

// A single-byte set with a few codes of code page 437, the console's
// default in many places, for characters that land elsewhere than in
// Latin-1; everything else it cannot show.
class SomeOfCodePage437 final : public CharacterSet {
 public:
  int valueOf(char32_t codePoint) const override {
    if (codePoint < 0x80) {
      return static_cast<int>(codePoint);
    }
    switch (codePoint) {
      case U'\u00E8':  // e grave
        return 0x8A - 256;
      case U'\u00C7':  // C cedilla
        return 0x80 - 256;
      case U'\u00E9':  // e acute
        return 0x82 - 256;
      case U'\u00EA':  // e circumflex
        return 0x88 - 256;
      default:
        return '?';
    }
  }
};

constexpr std::uint16_t kVkA = 0x41;
constexpr std::uint16_t kVkE = 0x45;
constexpr std::uint16_t kVkQ = 0x51;
constexpr std::uint16_t kVk2 = 0x32;
constexpr std::uint16_t kVkReturn = 0x0D;
constexpr std::uint16_t kVkTab = 0x09;
constexpr std::uint16_t kVkShift = 0x10;
constexpr std::uint16_t kVkControl = 0x11;
constexpr std::uint16_t kVkMenu = 0x12;  // Alt
constexpr std::uint16_t kVkSpace = 0x20;
constexpr std::uint16_t kVkUp = 0x26;
constexpr std::uint16_t kVkInsert = 0x2D;
constexpr std::uint16_t kVkDown = 0x28;
constexpr std::uint16_t kVkNext = 0x22;   // Page Down
constexpr std::uint16_t kVkPrior = 0x21;  // Page Up
constexpr std::uint16_t kVkLeft = 0x25;
constexpr std::uint16_t kVkRight = 0x27;
constexpr std::uint16_t kVkHome = 0x24;
constexpr std::uint16_t kVkClear = 0x0C;  // keypad 5 without Num Lock
constexpr std::uint16_t kVkNumpad0 = 0x60;
constexpr std::uint16_t kVkNumpad1 = 0x61;
constexpr std::uint16_t kVkNumpad2 = 0x62;
constexpr std::uint16_t kVkNumpad3 = 0x63;
constexpr std::uint16_t kVkOem6 = 0xDD;    // ^ on the French layout
constexpr std::uint16_t kVkOem7 = 0xDE;    // ' on US-International
constexpr std::uint16_t kVkPacket = 0xE7;  // a character not from a key

// Control key state bits, as a console sets them: those the valuer reads,
// and two it has no use for, which must not change a key's value.
using control_keys::kLeftAlt;
using control_keys::kLeftCtrl;
using control_keys::kRightAlt;
using control_keys::kRightCtrl;
constexpr std::uint32_t kEnhanced = control_keys::kEnhancedKey;
constexpr std::uint32_t kShiftPressed = 0x0010;
constexpr std::uint32_t kNumLockOn = 0x0020;

// `state` is the event's control key state.
KeyEvent down(std::uint16_t key, char16_t character = 0,
              std::uint32_t state = 0) {
  return {true, key, character, state};
}
KeyEvent up(std::uint16_t key, char16_t character = 0,
            std::uint32_t state = 0) {
  return {false, key, character, state};
}

// Which Alt is held for Alt+Numpad: the left one, or the right one, which is
// an enhanced key of its own (on layouts where it is not AltGr).
enum class Alt { kLeft, kRight };

// Alt+Numpad as a console delivers it: Alt goes down, each keypad digit goes
// down and up with no character, and Alt's release carries the character.
// `lockState` is the lock keys' state throughout.
std::vector<KeyEvent> altNumpad(const std::vector<std::uint16_t>& digitKeys,
                                std::uint32_t lockState, char16_t character,
                                Alt alt = Alt::kLeft) {
  const std::uint32_t held = alt == Alt::kLeft ? kLeftAlt : kRightAlt;
  const std::uint32_t altKey = alt == Alt::kLeft ? 0 : kEnhanced;
  std::vector<KeyEvent> events = {down(kVkMenu, 0, held | altKey | lockState)};
  for (const std::uint16_t key : digitKeys) {
    events.push_back(down(key, 0, held | lockState));
    events.push_back(up(key, 0, held | lockState));
  }
  events.push_back(up(kVkMenu, character, altKey | lockState));
  return events;
}

struct Case {
  std::string name;
  std::vector<KeyEvent> events;
  std::optional<int> value;  // after the last event; none: still waiting
};

// Feeds each case's events; every event before the last must leave the
// wait going.
void expectValues(const CharacterSet& characters,
                  const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventValuer valuer(characters);
    std::optional<int> value;
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      value = valuer.valueOf(c.events[i]).value;
      if (i + 1 < c.events.size()) {
        ASSERT_FALSE(value.has_value()) << "ended at event " << i;
      }
    }
    EXPECT_EQ(value, c.value);
  }
}

TEST(EventValuer, GivesACharacterItsCodeInTheCodePage) {
  expectValues(SomeOfCodePage437(),
               {
                   {"a", {down(kVkA, u'a')}, 97},
                   {"Enter", {down(kVkReturn, u'\r')}, 13},
                   {"Ctrl+C", {down(0x43, u'\x03')}, 3},
                   {"Escape", {down(0x1B, u'\x1b')}, 27},
                   {"Backspace", {down(0x08, u'\b')}, 8},
                   {"Tab", {down(kVkTab, u'\t')}, 9},
                   // Shift+Tab is Tab's character, as from a terminal.
                   {"Shift+Tab",
                    {down(kVkShift, 0, kShiftPressed),
                     down(kVkTab, u'\t', kShiftPressed)},
                    9},
                   {"e grave", {down(0xBA, u'\u00E8')}, 0x8A - 256},
                   {"C cedilla", {down(0xBF, u'\u00C7')}, -128},
                   {"euro sign, not in the set", {down(0x45, u'\u20AC')}, 63},
               });
}

TEST(EventValuer, UsesLatin1WhereTheCodePageIsNotSingleByte) {
  expectValues(Latin1(), {
                             {"e grave", {down(0xBA, u'\u00E8')}, -24},
                             {"y diaeresis", {down(0x59, u'\u00FF')}, -1},
                             {"euro sign", {down(0x45, u'\u20AC')}, 63},
                         });
}

TEST(EventValuer, GivesZeroForKeysWithoutACharacter) {
  struct Key {
    const char* name;
    std::uint16_t virtualKey;
  };
  const Key keys[] = {
      {"Left", 0x25},    {"Up", 0x26},        {"Right", 0x27},
      {"Down", 0x28},    {"Home", 0x24},      {"End", 0x23},
      {"Page Up", 0x21}, {"Page Down", 0x22}, {"Insert", 0x2D},
      {"Delete", 0x2E},  {"F1", 0x70},        {"F12", 0x7B},
      {"F13", 0x7C},     {"F24", 0x87},       {"keypad 5, no Num Lock", 0x0C},
  };
  std::vector<Case> cases;
  for (const Key& key : keys) {
    cases.push_back({key.name, {down(key.virtualKey)}, 0});
  }
  expectValues(Latin1(), cases);
}

TEST(EventValuer, WaitsThroughReleasesAndModifiersAlone) {
  expectValues(
      Latin1(),
      {
          {"release of a", {up(kVkA, u'a')}, std::nullopt},
          {"Shift alone", {down(kVkShift), up(kVkShift)}, std::nullopt},
          {"Shift then A", {down(kVkShift), down(kVkA, u'A')}, 65},
          {"Ctrl, Alt, Windows keys and locks",
           {down(0x11), down(0x12), down(0x5B), down(0x5C), down(0x14),
            down(0x90), down(0x91), down(0xA0), down(0xA1), down(0xA2),
            down(0xA3), down(0xA4), down(0xA5)},
           std::nullopt},
          {"release of Up, then Up", {up(0x26), down(0x26)}, 0},
      });
}

TEST(EventValuer, TakesASurrogatePairAsOneCharacter) {
  expectValues(
      Latin1(),
      {
          {"emoji", {down(kVkPacket, 0xD83D), down(kVkPacket, 0xDE00)}, 63},
          {"emoji with releases between",
           {down(kVkPacket, 0xD83D), up(kVkPacket, 0xD83D),
            down(kVkPacket, 0xDE00)},
           63},
          {"first half only", {down(kVkPacket, 0xD83D)}, std::nullopt},
          {"second half alone", {down(kVkPacket, 0xDE00)}, 63},
          {"pair broken off by a",
           {down(kVkPacket, 0xD83D), down(kVkA, u'a')},
           63},
          {"pair broken off by Enter",
           {down(kVkPacket, 0xD83D), down(kVkReturn, u'\r')},
           63},
          {"U+10000", {down(kVkPacket, 0xD800), down(kVkPacket, 0xDC00)}, 63},
          {"U+100E9, whose low bits are e acute's",
           {down(kVkPacket, 0xD800), down(kVkPacket, 0xDCE9)},
           63},
          {"U+100FF", {down(kVkPacket, 0xD800), down(kVkPacket, 0xDCFF)}, 63},
      });
}

// A set that can show characters beyond U+FFFF, each as its low seven bits
// with the high bit set, so that a pair taken as one character gives a
// value other than the '?' of a broken pair. It shows nothing else.
class ShowsBeyondTheBasicPlane final : public CharacterSet {
 public:
  int valueOf(char32_t codePoint) const override {
    if (codePoint < 0x80) {
      return static_cast<int>(codePoint);
    }
    if (codePoint > 0xFFFF) {
      return static_cast<int>(codePoint & 0x7FU) - 128;
    }
    return '?';
  }
};

TEST(EventValuer, TellsTheHalvesOfAPairByTheEndsOfTheirRanges) {
  // First halves are D800 to DBFF, second halves DC00 to DFFF; the units
  // just outside are characters of their own.
  const auto unit = [](char16_t character) {
    return down(kVkPacket, character);
  };
  expectValues(
      ShowsBeyondTheBasicPlane(),
      {
          {"D800 DC00, U+10000", {unit(0xD800), unit(0xDC00)}, -128},
          {"D800 DFFF, U+103FF", {unit(0xD800), unit(0xDFFF)}, -1},
          {"DBFF DC00, U+10FC00", {unit(0xDBFF), unit(0xDC00)}, -128},
          {"DBFF DFFF, U+10FFFF", {unit(0xDBFF), unit(0xDFFF)}, -1},
          {"D800 waits for its second half", {unit(0xD800)}, std::nullopt},
          {"DBFF waits for its second half", {unit(0xDBFF)}, std::nullopt},
          {"D7FF, a character", {unit(0xD7FF)}, 63},
          {"E000, a character", {unit(0xE000)}, 63},
          {"DC00 alone", {unit(0xDC00)}, 63},
          {"DFFF alone", {unit(0xDFFF)}, 63},
          {"D800 then D7FF, broken off", {unit(0xD800), unit(0xD7FF)}, 63},
          {"D800 then E000, broken off", {unit(0xD800), unit(0xE000)}, 63},
          {"DBFF then DBFF, broken off", {unit(0xDBFF), unit(0xDBFF)}, 63},
          {"D801 then D800, broken off", {unit(0xD801), unit(0xD800)}, 63},
      });
}

// Keys taken one after another by one valuer, as the console reader keeps
// it for the keys of one program: each key's events, and the value the last
// of them ends with.
struct InARow {
  const char* name;
  std::vector<Case> keys;
};

void expectKeysInARow(const CharacterSet& characters,
                      const std::vector<InARow>& rows) {
  for (const InARow& row : rows) {
    SCOPED_TRACE(row.name);
    EventValuer valuer(characters);
    for (const Case& key : row.keys) {
      SCOPED_TRACE(key.name);
      std::optional<int> value;
      for (std::size_t i = 0; i < key.events.size(); ++i) {
        value = valuer.valueOf(key.events[i]).value;
        if (i + 1 < key.events.size()) {
          ASSERT_FALSE(value.has_value()) << "ended at event " << i;
        }
      }
      EXPECT_EQ(value, key.value);
    }
  }
}

TEST(EventValuer, TakesTheKeyAfterAPairAsAKeyOfItsOwn) {
  // One valuer for the keys of one program, as the console reader keeps
  // it: what a pair, whole or broken off, leaves behind must not change the
  // key after it.
  const auto unit = [](char16_t character) {
    return down(kVkPacket, character);
  };
  expectKeysInARow(
      ShowsBeyondTheBasicPlane(),
      {
          {"a pair, then a",
           {{"the pair", {unit(0xD800), unit(0xDC00)}, -128},
            {"a", {down(kVkA, u'a')}, 97}}},
          {"a pair, then another",
           {{"the first", {unit(0xD800), unit(0xDC00)}, -128},
            {"the second", {unit(0xDBFF), unit(0xDFFF)}, -1}}},
          {"a pair broken off by a, then b",
           {{"the broken pair", {unit(0xD800), down(kVkA, u'a')}, 63},
            {"b", {down(0x42, u'b')}, 98}}},
          {"a second half alone, then a",
           {{"the half", {unit(0xDC00)}, 63}, {"a", {down(kVkA, u'a')}, 97}}},
      });
}

TEST(EventValuer, GivesAFirstHalfWhoseKeyIsLetGoItsOwnValue) {
  // Wine's console window sends U+1F600 from an X key as its first half
  // alone, on the key's press and on its release.
  constexpr std::uint16_t kVkOem = 0xE1;  // the key Wine gave it
  const auto packet = [](bool isDown, char16_t character) {
    return KeyEvent{isDown, kVkPacket, character};
  };
  expectKeysInARow(
      ShowsBeyondTheBasicPlane(),
      {
          {"Wine: the first half pressed and let go, then d",
           {{"the half", {down(kVkOem, 0xD83D), up(kVkOem, 0xD83D)}, 63},
            {"d", {down(0x44, u'd')}, 100}}},
          {"Wine: Shift let go while the half's key is held",
           {{"the half",
             {down(kVkOem, 0xD83D, kShiftPressed), up(kVkShift),
              up(kVkOem, 0xD83D)},
             63},
            {"a", {down(kVkA, u'a')}, 97}}},
          // Windows sends a character not from a key as VK_PACKET, each
          // half down and up.
          {"Windows: VK_PACKET halves, each down and up, then a",
           {{"the pair",
             {packet(true, 0xD83D), packet(false, 0xD83D),
              packet(true, 0xDE00)},
             -128},
            {"a", {packet(false, 0xDE00), down(kVkA, u'a')}, 97}}},
          {"Windows: one key's press brings both halves, then a",
           {{"the pair", {down(kVkOem, 0xD83D), down(kVkOem, 0xDE00)}, -128},
            {"a", {up(kVkOem), down(kVkA, u'a')}, 97}}},
          {"a VK_PACKET half let go, then broken off by a",
           {{"the broken pair",
             {packet(true, 0xD83D), packet(false, 0xD83D), down(kVkA, u'a')},
             63},
            {"b", {down(0x42, u'b')}, 98}}},
      });
}

TEST(EventValuer, WaitsThroughOtherKeysWithoutACharacter) {
  struct Key {
    const char* name;
    std::uint16_t virtualKey;
  };
  const Key keys[] = {
      {"dead circumflex, French", kVkOem6},
      {"dead acute, US-International", kVkOem7},
      {"OEM key without a character", 0xE2},
      {"input method's processing key", 0xE5},
      {"volume up", 0xAF},
      {"play/pause", 0xB3},
      {"browser back", 0xA6},
      {"launch mail", 0xB4},
      {"Pause", 0x13},
      {"application menu", 0x5D},
  };
  std::vector<Case> cases;
  for (const Key& key : keys) {
    cases.push_back(
        {key.name, {down(key.virtualKey), up(key.virtualKey)}, std::nullopt});
  }
  expectValues(Latin1(), cases);
}

TEST(EventValuer, TakesTheCharacterThatADeadKeyMakesWithTheNextKey) {
  expectValues(SomeOfCodePage437(),
               {
                   {"French ^ then e",
                    {down(kVkOem6), up(kVkOem6), down(kVkE, u'\u00EA')},
                    0x88 - 256},
                   {"US-International ' then e",
                    {down(kVkOem7), up(kVkOem7), down(kVkE, u'\u00E9')},
                    0x82 - 256},
                   {"French ^ then space, the accent alone",
                    {down(kVkOem6), up(kVkOem6), down(kVkSpace, u'^')},
                    94},
                   {"French ^ waiting for its letter",
                    {down(kVkOem6), up(kVkOem6)},
                    std::nullopt},
               });
}

TEST(EventValuer, TakesAltNumpadOnTheReleaseOfAlt) {
  std::vector<KeyEvent> held = altNumpad(
      {kVkNumpad0, kVkNumpad2, kVkNumpad3, kVkNumpad3}, kNumLockOn, u'\u00E9');
  held.pop_back();
  expectValues(
      SomeOfCodePage437(),
      {
          {"Alt+0233, Num Lock on",
           altNumpad({kVkNumpad0, kVkNumpad2, kVkNumpad3, kVkNumpad3},
                     kNumLockOn, u'\u00E9'),
           0x82 - 256},
          {"Alt+130, Num Lock on",
           altNumpad({kVkNumpad1, kVkNumpad3, kVkNumpad0}, kNumLockOn,
                     u'\u00E9'),
           0x82 - 256},
          {"Alt+0233, Num Lock off",
           altNumpad({kVkInsert, kVkDown, kVkNext, kVkNext}, 0, u'\u00E9'),
           0x82 - 256},
          {"right Alt+0233, Num Lock on",
           altNumpad({kVkNumpad0, kVkNumpad2, kVkNumpad3, kVkNumpad3},
                     kNumLockOn, u'\u00E9', Alt::kRight),
           0x82 - 256},
          {"right Alt+0233, Num Lock off",
           altNumpad({kVkInsert, kVkDown, kVkNext, kVkNext}, 0, u'\u00E9',
                     Alt::kRight),
           0x82 - 256},
          {"Alt+0233 while Alt is still held", held, std::nullopt},
          {"Alt pressed and released alone",
           {down(kVkMenu, 0, kLeftAlt), up(kVkMenu)},
           std::nullopt},
          {"Alt+Up, the separate cursor key",
           {down(kVkMenu, 0, kLeftAlt), down(kVkUp, 0, kLeftAlt | kEnhanced)},
           0},
          {"right Alt+Up, the separate cursor key",
           {down(kVkMenu, 0, kRightAlt | kEnhanced),
            down(kVkUp, 0, kRightAlt | kEnhanced)},
           0},
          {"Ctrl+Alt+keypad 8, Num Lock off",
           {down(kVkControl, 0, kLeftCtrl),
            down(kVkMenu, 0, kLeftCtrl | kLeftAlt),
            down(kVkUp, 0, kLeftCtrl | kLeftAlt)},
           0},
          {"right Ctrl+Alt+keypad 8, Num Lock off",
           {down(kVkControl, 0, kRightCtrl | kEnhanced),
            down(kVkMenu, 0, kRightCtrl | kLeftAlt),
            down(kVkUp, 0, kRightCtrl | kLeftAlt)},
           0},
          {"keypad 8 without Alt, Num Lock off", {down(kVkUp)}, 0},
          {"release of a Ctrl that carries a character",
           {up(kVkControl, u'a', kRightCtrl)},
           std::nullopt},
      });
  expectValues(Latin1(),
               {
                   {"Alt+0233 on a UTF-8 console",
                    altNumpad({kVkNumpad0, kVkNumpad2, kVkNumpad3, kVkNumpad3},
                              kNumLockOn, u'\u00E9'),
                    -23},
               });
}

TEST(EventValuer, TakesAltsReleaseAsAltNumpadOnlyAfterKeypadDigits) {
  const KeyEvent altDown = down(kVkMenu, 0, kLeftAlt);
  const KeyEvent aUnderAlt = down(kVkA, u'a', kLeftAlt);
  const std::vector<KeyEvent> alt0233 = altNumpad(
      {kVkNumpad0, kVkNumpad2, kVkNumpad3, kVkNumpad3}, kNumLockOn, u'\u00E9');
  expectKeysInARow(
      SomeOfCodePage437(),
      {
          // Wine's console puts the last character on the next release:
          // Alt's when Alt is let go first, a's when a is.
          {"Wine: Alt+a, Alt let go first, then b",
           {{"Alt+a", {altDown, aUnderAlt}, 97},
            {"b", {up(kVkMenu, u'a'), up(kVkA), down(0x42, u'b')}, 98}}},
          {"Wine: Alt+a, a let go first, then b",
           {{"Alt+a", {altDown, aUnderAlt}, 97},
            {"b",
             {up(kVkA, u'a', kLeftAlt), up(kVkMenu), down(0x42, u'b')},
             98}}},
          // Windows carries a character on no release but Alt+Numpad's.
          {"Windows: Alt+a, Alt let go first, then b",
           {{"Alt+a", {altDown, aUnderAlt}, 97},
            {"b", {up(kVkMenu), up(kVkA, u'a'), down(0x42, u'b')}, 98}}},
          {"Alt+a, then Alt+0233 with Alt still held",
           {{"Alt+a", {altDown, aUnderAlt}, 97},
            {"Alt+0233",
             {down(kVkNumpad0, 0, kLeftAlt | kNumLockOn),
              up(kVkNumpad0, 0, kLeftAlt | kNumLockOn),
              up(kVkMenu, u'\u00E9', kNumLockOn)},
             0x82 - 256}}},
          // The digits of one Alt+Numpad are not another Alt's.
          {"Alt+0233, then Wine's Alt+a, then b",
           {{"Alt+0233", alt0233, 0x82 - 256},
            {"Alt+a", {altDown, aUnderAlt}, 97},
            {"b", {up(kVkMenu, u'a'), up(kVkA), down(0x42, u'b')}, 98}}},
      });
}

TEST(EventValuer, KnowsWhetherKeypadDigitsCameWithAltHeld) {
  struct Run {
    const char* name;
    std::vector<KeyEvent> events;
    bool digitsTyped;  // after the last event
  };
  const Run runs[] = {
      {"Alt down", {down(kVkMenu, 0, kLeftAlt)}, false},
      {"Alt and keypad 0, Num Lock on",
       {down(kVkMenu, 0, kLeftAlt), down(kVkNumpad0, 0, kLeftAlt | kNumLockOn)},
       true},
      {"and its release",
       {down(kVkMenu, 0, kLeftAlt), down(kVkNumpad0, 0, kLeftAlt | kNumLockOn),
        up(kVkNumpad0, 0, kLeftAlt | kNumLockOn)},
       true},
      {"Alt and keypad 0, Num Lock off",
       {down(kVkMenu, 0, kLeftAlt), down(kVkInsert, 0, kLeftAlt)},
       true},
      {"Alt and Insert, the separate key",
       {down(kVkMenu, 0, kLeftAlt), down(kVkInsert, 0, kLeftAlt | kEnhanced)},
       false},
      {"Alt and a",
       {down(kVkMenu, 0, kLeftAlt), down(kVkA, u'a', kLeftAlt)},
       false},
      {"keypad 0 without Alt", {down(kVkNumpad0, u'0', kNumLockOn)}, false},
      {"AltGr and keypad 0",
       {down(kVkNumpad0, u'0', kLeftCtrl | kRightAlt | kNumLockOn)},
       false},
      {"the digit, then Alt let go",
       {down(kVkMenu, 0, kLeftAlt), down(kVkNumpad0, 0, kLeftAlt | kNumLockOn),
        up(kVkMenu, u'\u00E9')},
       false},
      {"the digit, then Alt down again",
       {down(kVkNumpad0, 0, kLeftAlt | kNumLockOn), down(kVkMenu, 0, kLeftAlt)},
       false},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    bool digitsTyped = false;
    for (const KeyEvent& event : run.events) {
      digitsTyped = typesAltNumpadDigit(event, digitsTyped);
    }
    EXPECT_EQ(digitsTyped, run.digitsTyped);
  }
}

TEST(EventValuer, TakesEveryKeypadDigitUnderAltAsPartOfAltNumpad) {
  // Digits 4 to 9 as well as 0 to 3: with Num Lock on each as its
  // VK_NUMPAD key, here carrying its digit as a character, as some consoles
  // send it; with Num Lock off as the keypad's own cursor key, which is a
  // navigation key anywhere else. None ends the wait; Alt's release does.
  struct Digit {
    char16_t character;
    std::uint16_t withNumLockOff;
  };
  const Digit digits[] = {
      {u'4', kVkLeft}, {u'5', kVkClear}, {u'6', kVkRight},
      {u'7', kVkHome}, {u'8', kVkUp},    {u'9', kVkPrior},
  };
  std::vector<Case> cases;
  for (const Digit& digit : digits) {
    const auto withNumLockOn =
        static_cast<std::uint16_t>(kVkNumpad0 + (digit.character - u'0'));
    constexpr std::uint32_t kHeld = kLeftAlt | kNumLockOn;
    const std::vector<KeyEvent> on = {
        down(kVkMenu, 0, kHeld), down(withNumLockOn, digit.character, kHeld),
        up(withNumLockOn, digit.character, kHeld),
        up(kVkMenu, u'\u00E9', kNumLockOn)};
    const std::string name(1, static_cast<char>(digit.character));
    cases.push_back({"Num Lock on, " + name, on, 0x82 - 256});
    cases.push_back({"Num Lock off, " + name,
                     altNumpad({digit.withNumLockOff}, 0, u'\u00E9'),
                     0x82 - 256});
  }
  expectValues(SomeOfCodePage437(), cases);
}

TEST(EventValuer, TakesTheCharacterOfAnAltGrKey) {
  constexpr std::uint32_t kAltGr = kLeftCtrl | kRightAlt;
  const std::vector<KeyEvent> altGrDown = {
      down(kVkControl, 0, kLeftCtrl), down(kVkMenu, 0, kAltGr | kEnhanced)};
  const auto then = [&altGrDown](std::vector<KeyEvent> more) {
    std::vector<KeyEvent> events = altGrDown;
    events.insert(events.end(), more.begin(), more.end());
    return events;
  };
  expectValues(
      Latin1(),
      {
          {"AltGr+E, euro sign", then({down(kVkE, u'\u20AC', kAltGr)}), 63},
          {"AltGr+Q, German at sign", then({down(kVkQ, u'@', kAltGr)}), 64},
          {"AltGr+2, German superscript two",
           then({down(kVk2, u'\u00B2', kAltGr)}), 0xB2 - 256},
          {"AltGr+keypad 1, not an Alt+Numpad digit",
           then({down(kVkNumpad1, u'1', kAltGr | kNumLockOn)}), 49},
          {"AltGr alone",
           then({up(kVkMenu, 0, kLeftCtrl | kEnhanced), up(kVkControl)}),
           std::nullopt},
      });
}

TEST(RepeatsToPutBack, KeepsTheOtherPressesOnlyWhenNothingWaitsBehind) {
  struct Repeat {
    const char* name;
    KeyEvent taken;
    bool othersWaiting;
    std::uint16_t expected;
  };
  const Repeat cases[] = {
      {"a three times, nothing behind", {true, kVkA, u'a', 0, 3}, false, 2},
      {"a three times, a key behind", {true, kVkA, u'a', 0, 3}, true, 0},
      {"a once", {true, kVkA, u'a', 0, 1}, false, 0},
      {"a with a count of 0", {true, kVkA, u'a', 0, 0}, false, 0},
      {"Up five times", {true, kVkUp, 0, kEnhanced, 5}, false, 4},
      {"Alt's release with a character",
       {false, kVkMenu, u'a', 0, 2},
       false,
       0},
      {"second half of a pair", {true, kVkPacket, 0xDE00, 0, 2}, false, 0},
      {"first half D800", {true, kVkPacket, 0xD800, 0, 2}, false, 0},
      {"second half DFFF", {true, kVkPacket, 0xDFFF, 0, 2}, false, 0},
      {"U+D7FF, a character", {true, kVkPacket, 0xD7FF, 0, 2}, false, 1},
      {"U+E000, a character", {true, kVkPacket, 0xE000, 0, 2}, false, 1},
  };
  for (const Repeat& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(repeatsToPutBack(c.taken, c.othersWaiting), c.expected);
  }
}

}  // namespace
}  // namespace console
