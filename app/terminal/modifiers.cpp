// Shift, Ctrl and Alt applied to a key's code point.

#include "modifiers.h"

#include "key_value.h"

namespace terminal {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

bool isPrivateUse(char32_t codePoint) {
  return (codePoint >= 0xE000 && codePoint <= 0xF8FF) ||
         (codePoint >= 0xF0000 && codePoint <= 0xFFFFD) ||
         (codePoint >= 0x100000 && codePoint <= 0x10FFFD);
}

// A letter's capital: a-z and a grave to thorn (but for the division sign)
// have theirs in Latin-1, y with diaeresis has U+0178. Any other code point
// is its own.
char32_t capital(char32_t codePoint) {
  if ((codePoint >= 'a' && codePoint <= 'z') ||
      (codePoint >= 0xE0 && codePoint <= 0xFE && codePoint != 0xF7)) {
    return codePoint - 0x20;
  }
  return codePoint == 0xFF ? 0x178 : codePoint;
}

}  // namespace

std::optional<unsigned int> maskOf(std::optional<char32_t> modifiers) {
  const char32_t plusMask = modifiers.value_or(1);
  if (plusMask < 1 || plusMask > kLastCodePoint) {
    return std::nullopt;
  }
  return plusMask - 1;
}

int modifiedKeyValue(char32_t codePoint, unsigned int mask, Account* account) {
  if (codePoint > kLastCodePoint || isPrivateUse(codePoint)) {
    tell(account, {Rule::kPrivateUse, 0, codePoint});
    return 0;
  }
  if ((mask & kShift) != 0 && capital(codePoint) != codePoint) {
    tell(account,
         {Rule::kCapital, 0, codePoint, static_cast<int>(capital(codePoint))});
    codePoint = capital(codePoint);
  }
  if ((mask & kCtrl) != 0) {
    if (codePoint == '?') {
      tell(account, {Rule::kControl, 0, codePoint, 0x7F});
      return 0x7F;
    }
    if (codePoint == ' ' || (codePoint >= '@' && codePoint <= '_') ||
        (codePoint >= 'a' && codePoint <= 'z')) {
      const int control = static_cast<int>(codePoint & 0x1FU);
      tell(account, {Rule::kControl, 0, codePoint, control});
      return control;
    }
  }
  const int value = key_value::latin1Value(codePoint);
  tell(account, {Rule::kCharacter, 0, codePoint, value});
  return value;
}

}  // namespace terminal
