// The console's input code page as the character set of its keys, for the
// value rules (event_value.h): a single-byte code page as Windows converts to
// it, any other as Latin-1.

#ifndef APP_CONSOLE_INCLUDE_CONSOLE_CODE_PAGE_H
#define APP_CONSOLE_INCLUDE_CONSOLE_CODE_PAGE_H

#include <windows.h>

#include "console/event_value.h"

namespace console {

// A single-byte code page, as WideCharToMultiByte knows it.
class CodePage final : public CharacterSet {
 public:
  explicit CodePage(UINT codePage) : codePage_(codePage) {}

  // The character's code in the code page as a signed 8-bit value, '?' for
  // one that it has not (a best fit counts as not), or past U+FFFF.
  int valueOf(char32_t codePoint) const override;

 private:
  UINT codePage_;
};

// Whether `codePage` gives each character one byte.
bool isSingleByte(UINT codePage);

// The character set of the console's input code page as it is when made:
// the code page itself where it is single-byte, else Latin-1. What refers to
// set() must not outlive it.
class InputCharacters {
 public:
  InputCharacters();
  const CharacterSet& set() const;
  UINT codePage() const { return codePage_; }
  bool singleByte() const { return isSingleByte_; }

 private:
  UINT codePage_;
  bool isSingleByte_;
  CodePage singleByte_;
  Latin1 latin1_;
};

}  // namespace console

#endif  // APP_CONSOLE_INCLUDE_CONSOLE_CODE_PAGE_H
