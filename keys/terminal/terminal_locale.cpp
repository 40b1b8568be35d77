// The locale's character set on a POSIX system, asked of the C library:
// nl_langinfo for its name, mbrtowc for each byte 80-FF, wcrtomb to write a
// character.
//
// glibc and musl say by __STDC_ISO_10646__ that their wide characters are
// code points in every locale; macOS and FreeBSD do not, and there the
// bytes keep their plain names and the report goes out as UTF-8.

#include <langinfo.h>

#include <array>
#include <climits>
#include <clocale>
#include <cwchar>

#include "character_set.h"

namespace keys {

namespace {

#if defined(__STDC_ISO_10646__)
constexpr bool kWideIsUnicode = true;
#else
constexpr bool kWideIsUnicode = false;
#endif

std::optional<char32_t> wideOf(unsigned char byte) {
  std::mbstate_t state{};
  wchar_t wide = 0;
  const char text = static_cast<char>(byte);
  const std::size_t made = std::mbrtowc(&wide, &text, 1, &state);
  if (made != 1) {
    return std::nullopt;
  }
  return static_cast<char32_t>(wide);
}

std::optional<std::string> written(char32_t code) {
  std::array<char, MB_LEN_MAX> bytes{};
  std::mbstate_t state{};
  const std::size_t made =
      std::wcrtomb(bytes.data(), static_cast<wchar_t>(code), &state);
  if (made == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  return std::string(bytes.data(), made);
}

}  // namespace

CharacterSet localeCharacterSet() {
  std::setlocale(LC_CTYPE, "");
  CharacterSet set;
  set.name = nl_langinfo(CODESET);
  if (staysUtf8(set.name) || !kWideIsUnicode) {
    return set;
  }
  constexpr unsigned int kFirstEightBit = 0x80;
  for (unsigned int byte = kFirstEightBit; byte <= 0xFF; ++byte) {
    set.eightBit.at(byte - kFirstEightBit) =
        eightBitCharacter(wideOf(static_cast<unsigned char>(byte)),
                          kWideIsUnicode)
            .value_or(0);
  }
  set.write = written;
  return set;
}

}  // namespace keys
