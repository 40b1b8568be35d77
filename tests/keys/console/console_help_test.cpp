// The Windows console's usage and the words of a mistake on the command
// line: what the console takes, with no --probe, no --term and no protocol
// but legacy; and its help, held to what the inspector does there: what it
// refuses, the key that ends it, and each exit status.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "as_read.h"
#include "keys/options.h"

namespace keys {
namespace {

TEST(KeysConsoleHelp, UsageTakesLegacyAloneAndNoProbe) {
  EXPECT_EQ(std::string(usageText()),
            "usage: queue-demo-keys [--json] [--protocol legacy]\n"
            "       queue-demo-keys -h | --help | --version\n");
}

TEST(KeysConsoleHelp, MistakesListWhatTheConsoleTakes) {
  // As its usage does: no --probe, no --term, no protocol but legacy.
  const std::string options =
      ": the options are --json, --protocol legacy, -h or --help, --version";
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"-x"}, "no option -x" + options},
      {{"--protocol"}, "--protocol needs a NAME: legacy"},
      {{"--protocol", "vt52"}, "no protocol vt52: the names are legacy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ReadOptions read = readOptions(c.arguments);
    EXPECT_FALSE(read.options.has_value());
    EXPECT_EQ(read.error, c.error);
  }
}

TEST(KeysConsoleHelp, SaysWhatItRefusesWhatEndsTheSessionAndEachExitStatus) {
  // --probe and --term are refused, as the console answers no queries and
  // has no terminfo. Ctrl+D ends it, as on a terminal: Ctrl+C comes as a
  // key, with processed input off. With no console the status is 3, as
  // with no terminal.
  const std::string help = asRead(helpText());
  for (const char* said :
       {"The console answers no terminal's queries, so --probe, which asks "
        "them on a POSIX terminal, is refused here. Nor has it terminfo: its "
        "key events are no bytes that a terminfo entry describes, so --term, "
        "which names the entry to read on a POSIX terminal, is refused too.",
        "Reads key events from the Windows console until Ctrl+D and shows,",
        "Exit status: 0 after Ctrl+D; 1 when the console or standard output "
        "fails; 2 for a mistake on the command line, --probe, --term or a "
        "protocol other than legacy among them; 3 with no console."}) {
    SCOPED_TRACE(said);
    EXPECT_NE(help.find(said), std::string::npos) << helpText();
  }
}

}  // namespace
}  // namespace keys
