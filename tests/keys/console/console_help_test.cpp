// The Windows console's usage and the words of a mistake on the command
// line, and its --help: what the console takes, with no --probe, no --term
// and no protocol but legacy, and what it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(KeysConsoleHelp, CountsWhatTheConsoleRefusesAmongTheMistakes) {
  const std::string help = helpText();
  const char* const paragraphs[] = {
      "The console answers no terminal's queries, so --probe, which asks\n"
      "them on a POSIX terminal, is refused here. Nor has it terminfo: its\n"
      "key events are no bytes that a terminfo entry describes, so --term,\n"
      "which names the entry to read on a POSIX terminal, is refused too.\n",
      "Exit status: 0 after Ctrl+D; 1 when the console or standard output\n"
      "fails; 2 for a mistake on the command line, --probe, --term or a\n"
      "protocol other than legacy among them; 3 with no console.\n",
  };
  for (const char* paragraph : paragraphs) {
    SCOPED_TRACE(paragraph);
    EXPECT_NE(help.find(paragraph), std::string::npos) << help;
  }
}

}  // namespace
}  // namespace keys
