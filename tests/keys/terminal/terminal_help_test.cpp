// The usage and --help on a POSIX terminal: each option that the terminal's
// build takes is in the help, with what it does.

#include <gtest/gtest.h>

#include <string>

#include "keys/options.h"

namespace keys {
namespace {

TEST(KeysTerminalHelp, DescribesEachOption) {
  // The first line of each option's description, whole.
  const char* const lines[] = {
      "  --json           one JSON object a line, with bytes, steps and\n",
      "  --protocol NAME  asks the terminal to send its keys in protocol\n",
      "  --term NAME      looks the keys up in the terminfo entry of the\n",
      "  --probe          reads no keys: asks the terminal which keyboard\n",
      "  -h, --help       shows this\n",
      "  --version        shows the version\n",
  };
  const std::string help = helpText();
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    EXPECT_NE(help.find(line), std::string::npos) << help;
  }
}

}  // namespace
}  // namespace keys
