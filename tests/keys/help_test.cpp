// The inspector's usage and --help, whichever platform's they are: they fit
// a terminal of 80 columns, a line of plain ASCII each, and the help begins
// with the usage that a mistake shows.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "keys/options.h"

namespace keys {
namespace {

TEST(KeysHelp, FitsEightyColumns) {
  struct Case {
    const char* name;
    const char* text;
    int moreLinesThan;
  };
  const Case cases[] = {
      {"--help", helpText(), 10},
      {"the usage", usageText(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream text(c.text);
    int lines = 0;
    for (std::string line; std::getline(text, line);) {
      SCOPED_TRACE(line);
      ++lines;
      EXPECT_LE(line.size(), 80U);
      for (const char each : line) {
        EXPECT_TRUE(each >= ' ' && each <= '~') << "a byte " << int{each};
      }
    }
    EXPECT_GT(lines, c.moreLinesThan);
    EXPECT_EQ(std::string(c.text).back(), '\n');
  }
}

TEST(KeysHelp, BeginsWithTheUsageOfAMistake) {
  // The usage's two lines, "usage:" and the one under it, are the help's
  // first: a build that showed one platform's usage beside the other's help
  // would tell a mistake what the help says it does not take.
  std::istringstream usage(usageText());
  std::istringstream help(helpText());
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    std::string usageLine;
    std::string helpLine;
    ASSERT_TRUE(std::getline(usage, usageLine));
    ASSERT_TRUE(std::getline(help, helpLine));
    EXPECT_EQ(usageLine, helpLine);
  }
}

}  // namespace
}  // namespace keys
