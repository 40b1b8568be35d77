// The inspector's command line: what each set of arguments asks for, and
// the mistakes it refuses.

#include "keys/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace keys {
namespace {

TEST(KeysOptions, ReadWhatEachArgumentAsksFor) {
  struct Case {
    std::vector<std::string> arguments;
    Options::Action action;
    bool json;
    bool probe;
    Protocol::Kind kind;
    int setting;
    std::optional<std::string> term = std::nullopt;
  };
  const Case cases[] = {
      {{}, Options::kInspect, false, false, Protocol::kLegacy, 0},
      {{"--json"}, Options::kInspect, true, false, Protocol::kLegacy, 0},
      {{"--probe"}, Options::kInspect, false, true, Protocol::kLegacy, 0},
      {{"--protocol", "kitty=31", "--probe", "--json"},
       Options::kInspect,
       true,
       true,
       Protocol::kKitty,
       31},
      {{"--protocol", "kitty"},
       Options::kInspect,
       false,
       false,
       Protocol::kKitty,
       1},
      {{"--protocol=kitty=31", "--json"},
       Options::kInspect,
       true,
       false,
       Protocol::kKitty,
       31},
      {{"--protocol", "kitty=0"},
       Options::kInspect,
       false,
       false,
       Protocol::kKitty,
       0},
      {{"--protocol", "modify-other-keys"},
       Options::kInspect,
       false,
       false,
       Protocol::kModifyOtherKeys,
       2},
      {{"--protocol", "modify-other-keys=1"},
       Options::kInspect,
       false,
       false,
       Protocol::kModifyOtherKeys,
       1},
      {{"--protocol=keypad"},
       Options::kInspect,
       false,
       false,
       Protocol::kKeypad,
       0},
      {{"--protocol", "keypad", "--protocol", "legacy"},
       Options::kInspect,
       false,
       false,
       Protocol::kLegacy,
       0},
      {{"-h"}, Options::kHelp, false, false, Protocol::kLegacy, 0},
      {{"--json", "--help"}, Options::kHelp, true, false, Protocol::kLegacy, 0},
      {{"-h", "--version"}, Options::kHelp, false, false, Protocol::kLegacy, 0},
      {{"--version", "-h"},
       Options::kVersion,
       false,
       false,
       Protocol::kLegacy,
       0},
      {{"--version", "--help"},
       Options::kVersion,
       false,
       false,
       Protocol::kLegacy,
       0},
      {{"--term", "xterm-256color"},
       Options::kInspect,
       false,
       false,
       Protocol::kLegacy,
       0,
       "xterm-256color"},
      {{"--term=linux", "--json", "--term", "screen-256color"},
       Options::kInspect,
       true,
       false,
       Protocol::kLegacy,
       0,
       "screen-256color"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ReadOptions read = readOptions(c.arguments);
    ASSERT_TRUE(read.options.has_value()) << read.error;
    EXPECT_EQ(read.options->action, c.action);
    EXPECT_EQ(read.options->json, c.json);
    EXPECT_EQ(read.options->probe, c.probe);
    EXPECT_EQ(read.options->protocol.kind, c.kind);
    EXPECT_EQ(read.options->protocol.setting, c.setting);
    EXPECT_EQ(read.options->term, c.term);
  }
}

TEST(KeysOptions, RefuseWhatIsNoneOfThemAndSayWhatIsAllowed) {
  const std::string options =
      ": the options are --json, --protocol NAME, --term NAME, --probe, -h or "
      "--help, --version";
  const std::string names =
      "the names are legacy, kitty[=FLAGS], modify-other-keys[=LEVEL], "
      "keypad";
  const std::string flags = ": kitty's flags are a number from 0 to 31";
  const std::string level = ": modifyOtherKeys' level is a number from 0 to 2";
  const std::string needsName =
      "--protocol needs a NAME: legacy, kitty[=FLAGS], "
      "modify-other-keys[=LEVEL], keypad";
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"-j"}, "no option -j" + options},
      {{"--json=1"}, "no option --json=1" + options},
      {{"--probe=1"}, "no option --probe=1" + options},
      {{"-help"}, "no option -help" + options},
      {{"a"}, "no option a" + options},
      {{"--protocol"}, needsName},
      {{"--json", "--protocol"}, needsName},
      {{"--protocol="}, needsName},
      {{"--protocol", ""}, needsName},
      {{"--protocol", "vt52"}, "no protocol vt52: " + names},
      {{"--protocol", "Kitty"}, "no protocol Kitty: " + names},
      {{"--protocol", "kitty=32"}, "no protocol kitty=32" + flags},
      {{"--protocol", "kitty="}, "no protocol kitty=" + flags},
      {{"--protocol", "kitty=+1"}, "no protocol kitty=+1" + flags},
      {{"--protocol", "kitty=-1"}, "no protocol kitty=-1" + flags},
      {{"--protocol", "kitty=0x1"}, "no protocol kitty=0x1" + flags},
      {{"--protocol", "kitty=01"}, "no protocol kitty=01" + flags},
      {{"--protocol", "kitty=100"}, "no protocol kitty=100" + flags},
      {{"--protocol", "kitty=99999999999999999999"},
       "no protocol kitty=99999999999999999999" + flags},
      {{"--protocol", "modify-other-keys=3"},
       "no protocol modify-other-keys=3" + level},
      {{"--protocol", "modify-other-keys=99999999999999999999"},
       "no protocol modify-other-keys=99999999999999999999" + level},
      {{"--protocol", "keypad=1"},
       "no protocol keypad=1: keypad takes no setting"},
      {{"--protocol", "legacy=0"},
       "no protocol legacy=0: legacy takes no setting"},
      {{"--help", "--bogus"}, "no option --bogus" + options},
      {{"--term"}, "--term needs a NAME: a terminal type, as TERM names one"},
      {{"--term="}, "--term needs a NAME: a terminal type, as TERM names one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ReadOptions read = readOptions(c.arguments);
    EXPECT_FALSE(read.options.has_value());
    EXPECT_EQ(read.error, c.error);
  }
}

}  // namespace
}  // namespace keys
