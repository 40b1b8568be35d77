// The console's input code page as a character set.

#include "console/code_page.h"

#include "character_code.h"

namespace console {

int CodePage::valueOf(char32_t codePoint) const {
  // A code point past U+FFFF takes two UTF-16 units, and the cast below would cut it: U+1F600
  // would become U+F600.
  if (codePoint > 0xFFFF) {
    return character_code::kUnshownCharacter;  // no single-byte code page has
                                               // one
  }
  const auto unit = static_cast<wchar_t>(codePoint);
  char bytes[4] = {};
  BOOL usedDefault = FALSE;
  const int written =
      WideCharToMultiByte(codePage_, WC_NO_BEST_FIT_CHARS, &unit, 1, bytes,
                          sizeof bytes, nullptr, &usedDefault);
  if (written != 1 || usedDefault) {
    return character_code::kUnshownCharacter;
  }
  // Going through unsigned char keeps a high byte from being sign-extended where char is signed:
  // 0xE9 goes in as 233 and comes out as -23.
  return character_code::byteValue(static_cast<unsigned char>(bytes[0]));
}

bool isSingleByte(UINT codePage) {
  CPINFO info{};
  return GetCPInfo(codePage, &info) && info.MaxCharSize == 1;
}

// Members are initialised in declaration order, so codePage_ must stay declared before the two
// made from it.
InputCharacters::InputCharacters()
    : codePage_(GetConsoleCP()),
      isSingleByte_(isSingleByte(codePage_)),
      singleByte_(codePage_) {}

const CharacterSet& InputCharacters::set() const {
  if (isSingleByte_) {
    return singleByte_;
  }
  return latin1_;
}

}  // namespace console
