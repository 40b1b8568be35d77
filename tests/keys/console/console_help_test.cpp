// The Windows console's usage, after a mistake on the command line: what
// the console takes, with no --probe and no protocol but legacy.

#include <gtest/gtest.h>

#include <string>

#include "keys/options.h"

namespace keys {
namespace {

TEST(KeysConsoleHelp, UsageTakesLegacyAloneAndNoProbe) {
  EXPECT_EQ(std::string(usageText()),
            "usage: queue-demo-keys [--json] [--protocol legacy]\n"
            "       queue-demo-keys -h | --help | --version\n");
}

}  // namespace
}  // namespace keys
