// The sequences that ask a terminal for each keyboard protocol and undo it,
// and the protocols' names.

#include "protocol.h"

#include <gtest/gtest.h>

namespace keys {
namespace {

// Walks a table of protocols and checks, for each, its name and the two strings that turn it on in
// a terminal and off again.
TEST(KeyboardProtocol, IsAskedForAndUndoneByItsSequences) {
  struct Case {
    Protocol protocol;
    const char* name;
    const char* ask;
    const char* undo;
  };
  // The undo string does not depend on the level: kitty=1 and kitty=31 share one, and both
  // modify-other-keys levels go back to 4;0. Legacy asks for nothing, so both its strings are
  // empty.
  const Case cases[] = {
      {{Protocol::kLegacy, 0}, "legacy", "", ""},
      {{Protocol::kKitty, 1}, "kitty=1", "\x1b[>1u", "\x1b[<u"},
      {{Protocol::kKitty, 31}, "kitty=31", "\x1b[>31u", "\x1b[<u"},
      {{Protocol::kModifyOtherKeys, 2},
       "modify-other-keys=2",
       "\x1b[>4;2m",
       "\x1b[>4;0m"},
      {{Protocol::kModifyOtherKeys, 1},
       "modify-other-keys=1",
       "\x1b[>4;1m",
       "\x1b[>4;0m"},
      {{Protocol::kKeypad, 0}, "keypad", "\x1b=", "\x1b>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nameOf(c.protocol), c.name);
    const ProtocolSequences sequences = sequencesFor(c.protocol);
    EXPECT_EQ(sequences.ask, c.ask);
    EXPECT_EQ(sequences.undo, c.undo);
  }
}

}  // namespace
}  // namespace keys
