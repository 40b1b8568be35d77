// The inspector's --help, whichever platform's it is: it fits a terminal
// of 80 columns, a line of plain ASCII each.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "options.h"

namespace keys {
namespace {

TEST(KeysHelp, FitsEightyColumns) {
  std::istringstream text(helpText());
  int lines = 0;
  for (std::string line; std::getline(text, line);) {
    SCOPED_TRACE(line);
    ++lines;
    EXPECT_LE(line.size(), 80U);
    for (const char c : line) {
      EXPECT_TRUE(c >= ' ' && c <= '~') << "a byte " << int{c};
    }
  }
  EXPECT_GT(lines, 10);
  EXPECT_EQ(std::string(helpText()).back(), '\n');
}

}  // namespace
}  // namespace keys
