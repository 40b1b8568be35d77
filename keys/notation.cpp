// Hex and escape notation.

#include "keys/notation.h"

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

std::string upperHex(unsigned int number, int digits) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%0*X", digits, number);
  return text.data();
}

std::string unicodeOf(char32_t code) {
  return "U+" + upperHex(static_cast<unsigned int>(code), 4);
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

std::string notationOf(std::string_view bytes) {
  return notationOf(std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

namespace {

bool isPrintable(unsigned char byte) { return byte >= 0x21 && byte <= 0x7E; }

}  // namespace

std::string shownOf(unsigned char byte) {
  return isPrintable(byte) ? std::string(1, static_cast<char>(byte))
                           : upperHex(byte, 2);
}

std::string parametersOf(const unsigned char* bytes, std::size_t size) {
  bool printable = true;
  for (std::size_t i = 0; i < size; ++i) {
    printable = printable && isPrintable(bytes[i]);
  }
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    text += (printable || i == 0 ? "" : " ") + shownOf(bytes[i]);
  }
  return text;
}

std::string utf8Of(char32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    code = 0xFFFD;
  }
  const auto byte = [](char32_t bits) {
    return static_cast<char>(static_cast<unsigned char>(bits));
  };
  if (code < 0x80) {
    return {byte(code)};
  }
  if (code < 0x800) {
    return {byte(0xC0 | (code >> 6)), byte(0x80 | (code & 0x3F))};
  }
  if (code < 0x10000) {
    return {byte(0xE0 | (code >> 12)), byte(0x80 | ((code >> 6) & 0x3F)),
            byte(0x80 | (code & 0x3F))};
  }
  return {byte(0xF0 | (code >> 18)), byte(0x80 | ((code >> 12) & 0x3F)),
          byte(0x80 | ((code >> 6) & 0x3F)), byte(0x80 | (code & 0x3F))};
}

}  // namespace keys
