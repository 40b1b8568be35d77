// The modifiers of a key, the legacy control codes, and a character's value.

#include "modifiers.h"

#include "character_code.h"

namespace terminal {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

constexpr unsigned int kShiftBit = 1;
constexpr unsigned int kCtrlBit = 4;
constexpr unsigned int kCapsLockBit = 64;

bool isPrivateUse(char32_t codePoint) {
  return (codePoint >= 0xE000 && codePoint <= 0xF8FF) ||
         (codePoint >= 0xF0000 && codePoint <= 0xFFFFD) ||
         (codePoint >= 0x100000 && codePoint <= 0x10FFFD);
}

bool isSmallLetter(char32_t codePoint) {
  return (codePoint >= 'a' && codePoint <= 'z') ||
         (codePoint >= 0xE0 && codePoint <= 0xFE && codePoint != 0xF7);
}

bool isCapitalLetter(char32_t codePoint) {
  return (codePoint >= 'A' && codePoint <= 'Z') ||
         (codePoint >= 0xC0 && codePoint <= 0xDE && codePoint != 0xD7);
}

}  // namespace

std::optional<Modifiers> readModifiers(std::optional<char32_t> parameter) {
  const char32_t plusMask = parameter.value_or(1);
  if (plusMask < 1 || plusMask > kLastCodePoint) {
    return std::nullopt;
  }
  const unsigned int mask = plusMask - 1;
  return Modifiers{(mask & kShiftBit) != 0, (mask & kCtrlBit) != 0,
                   (mask & kCapsLockBit) != 0};
}

std::optional<int> controlCode(char32_t character, Keyboard keyboard) {
  switch (character) {
    case ' ':
    case '2':
      return 0;
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
      return static_cast<int>(character - '3') + 27;
    case '/':
      return 31;
    case '~':
      return 30;
    case '8':
    case '?':
      return 127;
    case 0x7F:  // Backspace, as most terminals send it
      return 8;
    default:
      break;
  }
  // @ A-Z [ \ ] ^ _, and a-z; xterm's table goes on to ` { | } too.
  const char32_t last = keyboard == Keyboard::kXterm ? '}' : '_';
  if ((character >= '@' && character <= last) ||
      (character >= 'a' && character <= 'z')) {
    return static_cast<int>(character & 0x1FU);
  }
  return std::nullopt;
}

char32_t capitalOf(char32_t codePoint) {
  if (isSmallLetter(codePoint)) {
    return codePoint - 0x20;
  }
  return codePoint == 0xFF ? 0x178 : codePoint;
}

char32_t smallOf(char32_t codePoint) {
  if (isCapitalLetter(codePoint)) {
    return codePoint + 0x20;
  }
  return codePoint == 0x178 ? 0xFF : codePoint;
}

int characterValue(char32_t codePoint, Account* account) {
  if (codePoint > kLastCodePoint || isPrivateUse(codePoint)) {
    tell(account, {Rule::kPrivateUse, 0, codePoint});
    return 0;
  }
  const int value = character_code::latin1Value(codePoint);
  tell(account, {Rule::kCharacter, 0, codePoint, value});
  return value;
}

}  // namespace terminal
