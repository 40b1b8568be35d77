// The console key event rules, over tables of events as a Windows console
// delivers them.

#include "app/key_event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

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
      default:
        return '?';
    }
  }
};

constexpr std::uint16_t kVkA = 0x41;
constexpr std::uint16_t kVkReturn = 0x0D;
constexpr std::uint16_t kVkShift = 0x10;
constexpr std::uint16_t kVkPacket = 0xE7;  // a character not from a key

KeyEvent down(std::uint16_t key, char16_t character = 0) {
  return {true, key, character};
}
KeyEvent up(std::uint16_t key, char16_t character = 0) {
  return {false, key, character};
}

struct Case {
  const char* name;
  std::vector<KeyEvent> events;
  std::optional<int> value;  // after the last event; none: still waiting
};

// Feeds each case's events; every event before the last must leave the
// wait going.
void expectValues(const CharacterSet& characters,
                  const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyEventDecoder decoder(characters);
    std::optional<int> value;
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      value = decoder.take(c.events[i]);
      if (i + 1 < c.events.size()) {
        ASSERT_FALSE(value.has_value()) << "ended at event " << i;
      }
    }
    EXPECT_EQ(value, c.value);
  }
}

TEST(KeyEventDecoder, GivesACharacterItsCodeInTheCodePage) {
  expectValues(SomeOfCodePage437(),
               {
                   {"a", {down(kVkA, u'a')}, 97},
                   {"Enter", {down(kVkReturn, u'\r')}, 13},
                   {"Ctrl+C", {down(0x43, u'\x03')}, 3},
                   {"Escape", {down(0x1B, u'\x1b')}, 27},
                   {"Backspace", {down(0x08, u'\b')}, 8},
                   {"e grave", {down(0xBA, u'\u00E8')}, 0x8A - 256},
                   {"C cedilla", {down(0xBF, u'\u00C7')}, -128},
                   {"euro sign, not in the set", {down(0x45, u'\u20AC')}, 63},
               });
}

TEST(KeyEventDecoder, UsesLatin1WhereTheCodePageIsNotSingleByte) {
  expectValues(Latin1(), {
                             {"e grave", {down(0xBA, u'\u00E8')}, -24},
                             {"y diaeresis", {down(0x59, u'\u00FF')}, -1},
                             {"euro sign", {down(0x45, u'\u20AC')}, 63},
                         });
}

TEST(KeyEventDecoder, GivesZeroForKeysWithoutACharacter) {
  struct Key {
    const char* name;
    std::uint16_t virtualKey;
  };
  const Key keys[] = {
      {"Left", 0x25},    {"Up", 0x26},        {"Right", 0x27},
      {"Down", 0x28},    {"Home", 0x24},      {"End", 0x23},
      {"Page Up", 0x21}, {"Page Down", 0x22}, {"Insert", 0x2D},
      {"Delete", 0x2E},  {"F1", 0x70},        {"F12", 0x7B},
  };
  std::vector<Case> cases;
  for (const Key& key : keys) {
    cases.push_back({key.name, {down(key.virtualKey)}, 0});
  }
  expectValues(Latin1(), cases);
}

TEST(KeyEventDecoder, WaitsThroughReleasesAndModifiersAlone) {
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

TEST(KeyEventDecoder, TakesASurrogatePairAsOneCharacter) {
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
      });
}

}  // namespace
