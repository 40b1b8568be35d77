// The terminal's character set: which locales leave the report in UTF-8,
// what a byte 80-FF is on its own, and the report written in the set, with
// the C library's answers given as a Latin-1 locale gives them.

#include "character_set.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace keys {
namespace {

TEST(CharacterSet, KeepsUtf8InUtf8AndInTheCLocalesAsciiAlone) {
  struct Case {
    const char* codeset;
    bool staysUtf8;
  };
  const Case cases[] = {
      {"UTF-8", true},    {"utf8", true},        {"ANSI_X3.4-1968", true},
      {"US-ASCII", true}, {"ISO-8859-1", false}, {"ISO-8859-15", false},
      {"KOI8-R", false},  {"CP1252", false},     {"EUC-JP", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codeset);
    EXPECT_EQ(staysUtf8(c.codeset), c.staysUtf8);
  }
}

TEST(CharacterSet, TakesAByteAsACharacterOnlyWhereItShowsOne) {
  EXPECT_EQ(eightBitCharacter(U'\u00e9', true), U'\u00e9');
  EXPECT_EQ(eightBitCharacter(U'\u0430', true), U'\u0430');  // KOI8-R C1
  EXPECT_EQ(eightBitCharacter(U'\u00a0', true), U'\u00a0');
  EXPECT_EQ(eightBitCharacter(U'\u0085', true), std::nullopt);  // C1 control
  EXPECT_EQ(eightBitCharacter(std::nullopt, true), std::nullopt);
  // Where wide characters are no code points, as macOS's need not be.
  EXPECT_EQ(eightBitCharacter(U'\u00e9', false), std::nullopt);
}

// As a Latin-1 locale's wcrtomb writes: up to U+00FF, one byte.
std::optional<std::string> latin1(char32_t code) {
  if (code > 0xFF) {
    return std::nullopt;
  }
  return std::string(1, static_cast<char>(code));
}

TEST(CharacterSet, WritesTheReportInTheSetWithAQuestionMarkForWhatItLacks) {
  CharacterSet set;
  set.name = "ISO-8859-1";
  set.write = latin1;
  EXPECT_EQ(inCharacterSet("\xc3\xa9: c3 a9  \xc3\xa9\n", set),
            "\xe9: c3 a9  \xe9\n");
  EXPECT_EQ(inCharacterSet("\xe2\x82\xac and \xf0\x9f\x98\x80", set),
            "? and ?");
  EXPECT_EQ(inCharacterSet("ESC [ A", set), "ESC [ A");
  EXPECT_EQ(inCharacterSet("", set), "");
  // Where the set is UTF-8, nothing changes.
  const std::string text = "\xe2\x82\xac: e2 82 ac  \xe2\x82\xac";
  EXPECT_EQ(inCharacterSet(text, CharacterSet{}), text);
}

}  // namespace
}  // namespace keys
