// The Windows console's input mode for the key read, with modes as a console
// reports them.

#include "mode.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace console {
namespace {

TEST(ConsoleMode, SwitchesOffOnlyWhatTheReadNeeds) {
  struct Case {
    const char* name;
    std::uint32_t saved;
    std::uint32_t key;
  };
  const Case cases[] = {
      // Processed, line and echo input, as a console starts.
      {"a new console", 0x0007, 0x0000},
      // The same with window, mouse, insert and quick edit input, extended
      // flags and virtual terminal input, as a console host may set them.
      {"every input bit", 0x02FF, 0x00F8},
      {"nothing set", 0x0000, 0x0000},
      {"virtual terminal input alone", 0x0200, 0x0000},
      {"quick edit alone stays", 0x0040, 0x0040},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keyModeFrom(c.saved), c.key);
  }
}

}  // namespace
}  // namespace console
