// The locale's character set, from what the C library answers.

#include "character_set.h"

#include <cctype>

#include "terminal/utf8.h"

namespace keys {

namespace {

// `codeset` in capitals, without '-' and '_': "ISO-8859-1" is "ISO88591".
std::string folded(std::string_view codeset) {
  std::string text;
  for (const char c : codeset) {
    if (c != '-' && c != '_') {
      text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return text;
}

}  // namespace

bool staysUtf8(std::string_view codeset) {
  const std::string name = folded(codeset);
  // Folding drops '-' and '_' but keeps the dot, so "ANSI_X3.4-1968" has to be compared as
  // "ANSIX3.41968".
  return name == "UTF8" || name == "ANSIX3.41968" || name == "USASCII" ||
         name == "ASCII";
}

std::optional<char32_t> eightBitCharacter(std::optional<char32_t> wide,
                                          bool wideIsUnicode) {
  constexpr char32_t kFirstShown = 0xA0;
  // In ISO-8859-1, E9 makes U+00E9 and passes, while 85 makes U+0085, below A0, and is refused.
  if (!wideIsUnicode || !wide || *wide < kFirstShown) {
    return std::nullopt;
  }
  return wide;
}

std::string inCharacterSet(const std::string& text, const CharacterSet& set) {
  if (!set.write) {
    return text;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::string written;
  for (std::size_t at = 0; at < text.size();) {
    const terminal::TextCharacter read =
        terminal::characterAt(bytes + at, text.size() - at);
    // The loop relies on a length of at least 1, even for broken input: with 0 it would stay at
    // the same place.
    at += read.length;
    // Broken UTF-8 and a character that the set lacks both become '?', so the rest of the text is
    // still written.
    written += read.code ? set.write(*read.code).value_or("?") : "?";
  }
  return written;
}

}  // namespace keys
