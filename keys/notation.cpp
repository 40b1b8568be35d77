// Hex and escape notation.

#include "notation.h"

#include <array>
#include <cstdio>

namespace keys {

std::string hexOf(const std::vector<unsigned char>& bytes) {
  std::string text;
  for (const unsigned char byte : bytes) {
    std::array<char, 4> digits{};
    std::snprintf(digits.data(), digits.size(), "%02x", byte);
    text += (text.empty() ? "" : " ") + std::string(digits.data());
  }
  return text;
}

std::string notationOf(unsigned char byte) {
  switch (byte) {
    case 0x1B:
      return "ESC";
    case ' ':
      return "SP";
    case 0x7F:
      return "DEL";
    default:
      break;
  }
  if (byte < 0x20) {
    return {'^', static_cast<char>(byte + 0x40)};
  }
  if (byte < 0x80) {
    return {static_cast<char>(byte)};
  }
  std::array<char, 8> escaped{};
  std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
  return escaped.data();
}

std::string notationOf(const std::vector<unsigned char>& bytes) {
  std::string text;
  for (const unsigned char byte : bytes) {
    text += (text.empty() ? "" : " ") + notationOf(byte);
  }
  return text;
}

}  // namespace keys
