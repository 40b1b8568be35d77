// The reader over a source of bytes: the keys typed at the real program,
// and a source that fails.

#include "terminal/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder_cases.h"
#include "keys.h"
#include "scripted_keyboard.h"

namespace terminal {
namespace {

TEST(TerminalDecoder, GivesEachKeyTypedAtTheProgramItsValue) {
  // The keys that the end-to-end tests type at the real program.
  for (const TypedKey& key : typedKeys()) {
    SCOPED_TRACE(key.name);
    ScriptedKeyboard keyboard({{0, key.bytes}});
    EXPECT_EQ(readKeyFrom(keyboard), key.value);
    EXPECT_EQ(keyboard.left(), "");
  }
}

TEST(TerminalDecoder, GivesMinusOneWhenTheTerminalGoesAway) {
  const std::vector<std::vector<Burst>> scripts = {
      {},
      {{0, "\x1b"}},
      {{0, "\x1b[1"}},
      {{0, "\xc3"}},
      {{0, "\x1b[97;1;65" + std::string(30, ':')}}};
  for (const std::vector<Burst>& script : scripts) {
    SCOPED_TRACE(script.empty() ? std::string("before any byte")
                                : script.front().bytes);
    ScriptedKeyboard keyboard(script, true);
    EXPECT_EQ(readKeyFrom(keyboard), -1);
  }
}

}  // namespace
}  // namespace terminal
