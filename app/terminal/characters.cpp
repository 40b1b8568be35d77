// The legacy control codes, the letters' two forms, and a character's value.

#include "characters.h"

#include "character_code.h"

namespace terminal {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

// The last two code points of planes 15 and 16 are noncharacters, so U+FFFFE and U+10FFFE fall
// outside these ranges.
bool isPrivateUse(char32_t codePoint) {
  return (codePoint >= 0xE000 && codePoint <= 0xF8FF) ||
         (codePoint >= 0xF0000 && codePoint <= 0xFFFFD) ||
         (codePoint >= 0x100000 && codePoint <= 0x10FFFD);
}

// Sharp s (0xDF) and y with diaeresis (0xFF) stay out, since neither has its capital 0x20 below.
bool isSmallLetter(char32_t codePoint) {
  return (codePoint >= 'a' && codePoint <= 'z') ||
         (codePoint >= 0xE0 && codePoint <= 0xFE && codePoint != 0xF7);
}

// Without the exception for 0xD7, smallOf would turn the multiplication sign into the division
// sign, 0xF7.
bool isCapitalLetter(char32_t codePoint) {
  return (codePoint >= 'A' && codePoint <= 'Z') ||
         (codePoint >= 0xC0 && codePoint <= 0xDE && codePoint != 0xD7);
}

bool isFunctionKeyCode(char32_t codePoint) {
  return codePoint > kLastCodePoint || isPrivateUse(codePoint);
}

}  // namespace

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
      // '3' gives 0 + 27 = 27, '7' gives 4 + 27 = 31.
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
    // The low five bits drop the letter's case: 'a' (0x61) and 'A' (0x41) both give 1, and xterm's
    // '{' (0x7B) gives 27.
    return static_cast<int>(character & 0x1FU);
  }
  return std::nullopt;
}

char32_t capitalOf(char32_t codePoint) {
  if (isSmallLetter(codePoint)) {
    return codePoint - 0x20;
  }
  // Subtracting 0x20 from 0xFF would give 0xDF, sharp s.
  return codePoint == 0xFF ? 0x178 : codePoint;
}

char32_t smallOf(char32_t codePoint) {
  if (isCapitalLetter(codePoint)) {
    return codePoint + 0x20;
  }
  return codePoint == 0x178 ? 0xFF : codePoint;
}

int characterValue(char32_t codePoint) {
  // The function key test comes first, so U+E000 gives 0 and never reaches the Latin-1 rule.
  return isFunctionKeyCode(codePoint) ? 0
                                      : character_code::latin1Value(codePoint);
}

}  // namespace terminal
