// The console key event rules: what ends the wait, and with which value.

#include "app/key_event.h"

#include "app/key_decoder.h"

namespace {

// The virtual keys of modifiers and locks, which alone do not end the wait.
constexpr std::uint16_t kShift = 0x10;
constexpr std::uint16_t kControl = 0x11;
constexpr std::uint16_t kAlt = 0x12;  // VK_MENU
constexpr std::uint16_t kCapsLock = 0x14;
constexpr std::uint16_t kLeftWindows = 0x5B;
constexpr std::uint16_t kRightWindows = 0x5C;
constexpr std::uint16_t kNumLock = 0x90;
constexpr std::uint16_t kScrollLock = 0x91;
constexpr std::uint16_t kLeftShift = 0xA0;  // to VK_RMENU, 0xA5: the
constexpr std::uint16_t kRightAlt = 0xA5;   // left and right modifiers

bool isModifierOrLock(std::uint16_t key) {
  return key == kShift || key == kControl || key == kAlt || key == kCapsLock ||
         key == kLeftWindows || key == kRightWindows || key == kNumLock ||
         key == kScrollLock || (key >= kLeftShift && key <= kRightAlt);
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

int Latin1::valueOf(char32_t codePoint) const { return latin1Value(codePoint); }

std::optional<int> KeyEventDecoder::take(const KeyEvent& event) {
  if (!event.keyDown ||
      (event.character == 0 && isModifierOrLock(event.virtualKey))) {
    return std::nullopt;
  }
  const char16_t unit = event.character;
  const char16_t high = highSurrogate_;
  highSurrogate_ = 0;
  if (high != 0 && !isLowSurrogate(unit)) {
    // The pair was broken off: the half that came cannot be shown.
    return kUnshownCharacter;
  }
  if (isHighSurrogate(unit)) {
    highSurrogate_ = unit;
    return std::nullopt;
  }
  if (isLowSurrogate(unit)) {
    if (high == 0) {
      return kUnshownCharacter;
    }
    const char32_t codePoint = 0x10000 +
                               ((static_cast<char32_t>(high) - 0xD800) << 10U) +
                               (static_cast<char32_t>(unit) - 0xDC00);
    return characters_.valueOf(codePoint);
  }
  return unit == 0 ? 0 : characters_.valueOf(unit);
}
