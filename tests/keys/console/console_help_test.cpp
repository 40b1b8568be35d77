// The Windows console's usage, after a mistake on the command line: what
// the console takes, with no --probe and no protocol but legacy; and its
// help, held to what the inspector does there: the key that ends it, and
// each exit status.

#include <gtest/gtest.h>

#include <string>

#include "as_read.h"
#include "keys/options.h"

namespace keys {
namespace {

TEST(KeysConsoleHelp, UsageTakesLegacyAloneAndNoProbe) {
  EXPECT_EQ(std::string(usageText()),
            "usage: queue-demo-keys [--json] [--protocol legacy]\n"
            "       queue-demo-keys -h | --help | --version\n");
}

TEST(KeysConsoleHelp, SaysWhatEndsTheSessionAndEachExitStatus) {
  // Ctrl+D ends it, as on a terminal: Ctrl+C comes as a key, with
  // processed input off. With no console the status is 3, as with no
  // terminal.
  const std::string help = asRead(helpText());
  for (const char* said :
       {"Reads key events from the Windows console until Ctrl+D and shows,",
        "Exit status: 0 after Ctrl+D; 1 when the console or standard output "
        "fails; 2 for a mistake on the command line, --probe, --term or a "
        "protocol other than legacy among them; 3 with no console."}) {
    SCOPED_TRACE(said);
    EXPECT_NE(help.find(said), std::string::npos) << helpText();
  }
}

}  // namespace
}  // namespace keys
