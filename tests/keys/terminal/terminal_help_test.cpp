// The usage and --help on a POSIX terminal, held to what the command line
// and the inspector do: each option that the terminal's build takes is in
// the help, the protocols they name are those it takes, the help's settings
// left out are those it takes then, and the help gives each exit status as
// the inspector ends with it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "as_read.h"
#include "keys/options.h"

namespace keys {
namespace {

// The protocols as a list of `text` names them, from `after` to the end of
// its line, each less its setting: "kitty[=FLAGS]" is kitty.
std::vector<std::string> protocolsListed(const std::string& text,
                                         const std::string& after) {
  const std::size_t begins = text.find(after);
  if (begins == std::string::npos) {
    return {};
  }
  const std::size_t from = begins + after.size();
  std::istringstream list(text.substr(from, text.find('\n', from) - from));
  std::vector<std::string> names;
  for (std::string name; std::getline(list >> std::ws, name, ',');) {
    names.push_back(name.substr(0, name.find('[')));
  }
  return names;
}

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

TEST(KeysTerminalHelp, NamesEachProtocolAsTheCommandLineTakesIt) {
  // The usage that a mistake shows lists them; the help gives each a line.
  const std::vector<std::string> names =
      protocolsListed(usageText(), "--protocol NAME: ");
  EXPECT_EQ(names, (std::vector<std::string>{"legacy", "kitty",
                                             "modify-other-keys", "keypad"}));
  const std::string help = helpText();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(readOptions({"--protocol", name}).options.has_value());
    EXPECT_NE(help.find("\n      " + name), std::string::npos);
  }
}

TEST(KeysTerminalHelp, GivesTheSettingThatAProtocolTakesWhereItIsLeftOut) {
  struct Case {
    const char* name;
    const char* said;
    int setting;
  };
  const Case cases[] = {
      {"kitty",
       "kitty[=FLAGS] kitty's keyboard protocol, flags 0-31 (1 when left "
       "out)",
       1},
      {"modify-other-keys",
       "modify-other-keys[=LEVEL] xterm's modifyOtherKeys, level 0-2 (2 when "
       "left out)",
       2},
  };
  const std::string help = asRead(helpText());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(help.find(c.said), std::string::npos) << help;
    const ReadOptions read = readOptions({"--protocol", c.name});
    ASSERT_TRUE(read.options.has_value()) << read.error;
    EXPECT_EQ(read.options->protocol.setting, c.setting);
  }
}

TEST(KeysTerminalHelp, GivesEachExitStatus) {
  // As the end-to-end tests see them: 2 after a refusal, 3 with no
  // terminal.
  EXPECT_NE(asRead(helpText())
                .find("Exit status: 0 after Ctrl+D, and after --probe "
                      "whether the terminal answered or not; 1 when the "
                      "terminal or standard output fails; 2 for a mistake on "
                      "the command line; 3 with no terminal."),
            std::string::npos)
      << helpText();
}

}  // namespace
}  // namespace keys
