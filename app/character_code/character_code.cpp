// The value rules that both key readers share.

#include "character_code.h"

namespace character_code {

int byteValue(unsigned int code) {
  return code < 0x80 ? static_cast<int>(code) : static_cast<int>(code) - 256;
}

int latin1Value(char32_t codePoint) {
  return codePoint <= 0xFF ? byteValue(codePoint) : kUnshownCharacter;
}

}  // namespace character_code
