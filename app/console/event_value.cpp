// The console key event rules: what ends the wait, and with which value.

#include "console/event_value.h"

#include "character_code.h"

namespace console {

namespace {

// Virtual keys.
constexpr std::uint16_t kClear = 0x0C;  // keypad 5 without Num Lock
constexpr std::uint16_t kAlt = 0x12;    // VK_MENU
constexpr std::uint16_t kPageUp = 0x21;
constexpr std::uint16_t kDown = 0x28;  // Page Up to Down: VK_PRIOR..VK_DOWN
constexpr std::uint16_t kInsert = 0x2D;
constexpr std::uint16_t kDelete = 0x2E;
constexpr std::uint16_t kNumpad0 = 0x60;
constexpr std::uint16_t kNumpad9 = 0x69;
constexpr std::uint16_t kF1 = 0x70;
constexpr std::uint16_t kF24 = 0x87;
constexpr std::uint16_t kPacket = 0xE7;  // a character not from a key

constexpr std::uint32_t kAltHeld =
    control_keys::kLeftAlt | control_keys::kRightAlt;
constexpr std::uint32_t kCtrlHeld =
    control_keys::kLeftCtrl | control_keys::kRightCtrl;

// The virtual keys that the keypad's digits give with Num Lock off: the
// cursor keys, Home, End, Page Up, Page Down, Insert (0) and Clear (5). The
// separate cursor and editing keys give the same ones, as enhanced keys.
bool isKeypadDigitsKey(std::uint16_t key) {
  return (key >= kPageUp && key <= kDown) || key == kInsert || key == kClear;
}

bool isNavigationOrFunctionKey(std::uint16_t key) {
  return isKeypadDigitsKey(key) || key == kDelete ||
         (key >= kF1 && key <= kF24);
}

// A keypad digit typed while Alt alone is held, towards the character that
// Alt's release brings: with Num Lock on a VK_NUMPAD key, with it off the
// keypad's own cursor key, which is not an enhanced key. With Ctrl held too it
// is AltGr or Ctrl+Alt, no such digit.
bool isAltNumpadDigit(const KeyEvent& event) {
  if ((event.controlKeys & kAltHeld) == 0 ||
      (event.controlKeys & kCtrlHeld) != 0) {
    return false;
  }
  return (event.virtualKey >= kNumpad0 && event.virtualKey <= kNumpad9) ||
         (isKeypadDigitsKey(event.virtualKey) &&
          (event.controlKeys & control_keys::kEnhancedKey) == 0);
}

// The rule by which the event does not end the wait, or none where it ends
// it, or is half of a key press that does. `digitsTyped`: keypad digits came
// with Alt held since Alt went down.
std::optional<Rule> waitingRule(const KeyEvent& event, bool digitsTyped) {
  if (!event.keyDown) {
    if (isAltRelease(event) && event.character != 0) {
      if (endsAltNumpad(event, digitsTyped)) {
        return std::nullopt;  // Alt's release with Alt+Numpad's character
      }
      return Rule::kAltReleaseWithoutDigits;
    }
    return Rule::kRelease;
  }
  if (isAltNumpadDigit(event)) {
    return Rule::kAltNumpadDigit;
  }
  if (event.character == 0 && !isNavigationOrFunctionKey(event.virtualKey)) {
    return Rule::kNoCharacter;
  }
  return std::nullopt;
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

bool isAltRelease(const KeyEvent& event) {
  return !event.keyDown && event.virtualKey == kAlt;
}

bool endsAltNumpad(const KeyEvent& event, bool digitsTyped) {
  return isAltRelease(event) && event.character != 0 && digitsTyped;
}

bool typesAltNumpadDigit(const KeyEvent& event, bool digitsTyped) {
  if (event.virtualKey == kAlt) {
    return false;  // Alt going down starts afresh, going up ends it
  }
  return digitsTyped || (event.keyDown && isAltNumpadDigit(event));
}

bool letsGoOfLoneHalf(const KeyEvent& event, std::uint16_t halfKey) {
  return !event.keyDown && event.virtualKey == halfKey && halfKey != 0 &&
         halfKey != kPacket;
}

int Latin1::valueOf(char32_t codePoint) const {
  return character_code::latin1Value(codePoint);
}

ValuedEvent EventValuer::valueOf(const KeyEvent& event) {
  const bool digitsTyped = altNumpadDigits_;
  altNumpadDigits_ = typesAltNumpadDigit(event, digitsTyped);
  if (highSurrogate_ != 0 && letsGoOfLoneHalf(event, highKey_)) {
    const char16_t high = highSurrogate_;
    highSurrogate_ = 0;
    return {character_code::kUnshownCharacter, Rule::kHalfLetGo, high};
  }
  if (const std::optional<Rule> waiting = waitingRule(event, digitsTyped)) {
    return {std::nullopt, *waiting};
  }
  ValuedEvent valued = valueOfUnit(event.character);
  valued.altRelease = !event.keyDown;
  highKey_ = event.virtualKey;
  return valued;
}

ValuedEvent EventValuer::valueOfUnit(char16_t unit) {
  const char16_t high = highSurrogate_;
  highSurrogate_ = 0;
  if (high != 0 && !isLowSurrogate(unit)) {
    // The pair was broken off: the half that came cannot be shown.
    return {character_code::kUnshownCharacter, Rule::kBrokenPair};
  }
  if (isHighSurrogate(unit)) {
    highSurrogate_ = unit;
    return {std::nullopt, Rule::kHighSurrogate, unit};
  }
  if (isLowSurrogate(unit)) {
    if (high == 0) {
      return {character_code::kUnshownCharacter, Rule::kLoneLow, unit};
    }
    const char32_t codePoint = 0x10000 +
                               ((static_cast<char32_t>(high) - 0xD800) << 10U) +
                               (static_cast<char32_t>(unit) - 0xDC00);
    return {characters_.valueOf(codePoint), Rule::kPair, codePoint};
  }
  if (unit == 0) {
    return {0, Rule::kNavigationKey};
  }
  return {characters_.valueOf(unit), Rule::kCharacter, unit};
}

std::uint16_t repeatsToPutBack(const KeyEvent& taken, bool othersWaiting) {
  if (!taken.keyDown || taken.repeatCount <= 1 || othersWaiting ||
      isHighSurrogate(taken.character) || isLowSurrogate(taken.character)) {
    return 0;
  }
  return static_cast<std::uint16_t>(taken.repeatCount - 1);
}

}  // namespace console
