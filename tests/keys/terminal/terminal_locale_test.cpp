// The locale's character set as the C library gives it: the C locale, which
// a process has where no locale is set, leaves the report in UTF-8, and a
// Latin-1 locale names each byte 80-FF and writes the plain report in
// Latin-1. Each test takes its locale as a user's shell gives it, in
// LC_ALL, and the process's own is put back after it.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "character_set.h"
#include "latin1_locale.h"

namespace keys {
namespace {

class LocaleCharacterSet : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG", "LOCPATH"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value != nullptr
                                    ? std::optional<std::string>(value)
                                    : std::nullopt);
    }
    ctype_ = std::setlocale(LC_CTYPE, nullptr);
  }

  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::setlocale(LC_CTYPE, ctype_.c_str());
  }

  // The set of the locale `name`, found in the folder `path` where it is not
  // empty.
  static CharacterSet inLocale(const char* name, const std::string& path) {
    setenv("LC_ALL", name, 1);
    if (path.empty()) {
      unsetenv("LOCPATH");
    } else {
      setenv("LOCPATH", path.c_str(), 1);
    }
    return localeCharacterSet();
  }

 private:
  // The environment's locale variables as the test found them, and the
  // process's character type locale.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  std::string ctype_;
};

TEST_F(LocaleCharacterSet, LeavesTheReportInUtf8InTheCLocale) {
  // A terminal sends UTF-8 there all the same, as the test runner's may:
  // the report shows what came, and a byte alone is no character.
  const CharacterSet set = inLocale("C", "");
  EXPECT_EQ(inCharacterSet("\xc3\xa9: c3 a9  \xc3\xa9\n", set),
            "\xc3\xa9: c3 a9  \xc3\xa9\n");
  EXPECT_EQ(set.eightBit.at(0xE9 - 0x80), U'\0');
}

TEST_F(LocaleCharacterSet, NamesEachByteOfALatin1LocaleAndWritesInIt) {
#if !defined(__STDC_ISO_10646__)
  GTEST_SKIP() << "the C library's wide characters need not be code points";
#endif
  const Latin1Locale locale;
  if (!locale.made()) {
    GTEST_SKIP() << "localedef could not make an ISO-8859-1 locale";
  }
  const CharacterSet set = inLocale(Latin1Locale::kName, locale.path());
  EXPECT_EQ(set.name, "ISO-8859-1");
  struct Byte {
    unsigned int byte;
    char32_t character;
  };
  // The ends of the table and of C1's controls, which show nothing.
  const Byte bytes[] = {{0x80, 0},         {0x9F, 0},
                        {0xA0, U'\u00a0'}, {0xE9, U'\u00e9'},
                        {0xFE, U'\u00fe'}, {0xFF, U'\u00ff'}};
  for (const Byte& each : bytes) {
    SCOPED_TRACE(each.byte);
    EXPECT_EQ(set.eightBit.at(each.byte - 0x80), each.character);
  }
  EXPECT_EQ(inCharacterSet("\xc3\xa9 and \xe2\x82\xac", set), "\xe9 and ?");
}

}  // namespace
}  // namespace keys
