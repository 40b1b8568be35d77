// The terminal's character set, as the process's locale names it (the
// terminal's, as a rule): the character that a byte 80-FF which is no UTF-8
// stands for in it, and the plain report's text written in it. The decoder
// reads UTF-8 whatever the locale; these only name what it read, and write
// the report where the terminal can show it. JSON stays UTF-8, as JSON is.

#ifndef KEYS_TERMINAL_CHARACTER_SET_H
#define KEYS_TERMINAL_CHARACTER_SET_H

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace keys {

struct CharacterSet {
  std::string name = "UTF-8";  // as the locale names it: "ISO-8859-1"
  // The character each byte 80-FF is on its own, at the byte less 80; 0
  // where it is none, as in UTF-8 always.
  std::array<char32_t, 128> eightBit{};
  // How the set writes a character; none where it cannot. Empty where the
  // report stays UTF-8.
  std::function<std::optional<std::string>(char32_t)> write;
};

// The character that `byte`, 80-FF, is in `set` on its own; 0 where none.
inline char32_t eightBitOf(const CharacterSet& set, char32_t byte) {
  return set.eightBit.at((byte - 0x80) & 0x7F);
}

// Whether the report stays UTF-8 in a locale whose character set is
// `codeset` (nl_langinfo(CODESET)): in UTF-8, and in the C locale's ASCII
// ("ANSI_X3.4-1968", "US-ASCII"), which a process has where no locale was
// chosen, and which so says nothing of the terminal.
bool staysUtf8(std::string_view codeset);

// The character that a byte 80-FF is on its own, in a set that is not
// UTF-8, from `wide`, what mbrtowc made of the byte (none where it made no
// character), where `wideIsUnicode` (the C library's wide characters are
// code points, as __STDC_ISO_10646__ says): none where they are not, and
// none for a C1 control code, U+0080 to U+009F, which shows nothing.
std::optional<char32_t> eightBitCharacter(std::optional<char32_t> wide,
                                          bool wideIsUnicode);

// `text`, UTF-8, as `set` writes it: each character by set.write, '?' for
// one it cannot write; as it is where set.write is empty.
std::string inCharacterSet(const std::string& text, const CharacterSet& set);

// The locale's character set, once setlocale(LC_CTYPE, "") has taken the
// environment's locale: terminal_locale.cpp, on POSIX systems.
CharacterSet localeCharacterSet();

}  // namespace keys

#endif  // KEYS_TERMINAL_CHARACTER_SET_H
