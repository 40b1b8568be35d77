// The inspector's valuing of a console session: each key as the
// demonstration, run for it alone, values it, over events as Wine's
// console window delivered real X keys.

#include "console_valuing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "console/event_value.h"
#include "console/key_event.h"

namespace keys {
namespace {

constexpr std::uint16_t kVkAlt = 0x12;
constexpr std::uint16_t kVkA = 0x41;
constexpr std::uint16_t kVkB = 0x42;
constexpr std::uint16_t kVkNumpad0 = 0x60;
constexpr std::uint16_t kVkNumpad1 = 0x61;
constexpr std::uint16_t kVkNumpad3 = 0x63;
constexpr std::uint16_t kVkUp = 0x26;
constexpr std::uint32_t kNumLock = 0x0020;
constexpr std::uint32_t kEnhanced = console::control_keys::kEnhancedKey;
constexpr std::uint32_t kAltHeld = console::control_keys::kLeftAlt | kNumLock;

// An event of a session and the value it ends a key with, if any.
struct Step {
  console::KeyEvent event;
  std::optional<int> value;
};

TEST(ConsoleValuing, GiveEachKeyTheValueItHasAlone) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      // The a ends a key; Alt's release after it carries the a again. The
      // keypad digit came in the key before, so in this key Alt's release
      // follows no digit: it is no key press, as for queue-demo run afresh.
      {"Alt+KP 1, then a, Alt let go first",
       {{{true, kVkAlt, 0, kAltHeld}, std::nullopt},
        {{true, kVkNumpad1, u'1', kAltHeld}, std::nullopt},
        {{false, kVkNumpad1, u'1', kAltHeld}, std::nullopt},
        {{true, kVkA, u'a', kAltHeld}, 97},
        {{false, kVkAlt, u'a', kNumLock}, std::nullopt},
        {{false, kVkA, 0, kNumLock}, std::nullopt},
        {{true, kVkB, u'b', kNumLock}, 98}}},
      // A navigation key's 0 ends a key too: the digit before it is not
      // the next key's, so Alt's release after it, with a character, is
      // no key press.
      {"Alt+KP 1, then Alt+Up, then Alt let go with a character",
       {{{true, kVkAlt, 0, kAltHeld}, std::nullopt},
        {{true, kVkNumpad1, u'1', kAltHeld}, std::nullopt},
        {{false, kVkNumpad1, u'1', kAltHeld}, std::nullopt},
        {{true, kVkUp, 0, kAltHeld | kEnhanced}, 0},
        {{false, kVkUp, 0, kAltHeld | kEnhanced}, std::nullopt},
        {{false, kVkAlt, u'1', kNumLock}, std::nullopt},
        {{true, kVkB, u'b', kNumLock}, 98}}},
      // Within a key the valuer keeps what it saw: the digits under Alt,
      // as Windows sends them, make Alt's release Alt+Numpad's, which ends
      // the key; the b after it is a key of its own.
      {"Alt+130, e acute, then b",
       {{{true, kVkAlt, 0, kAltHeld}, std::nullopt},
        {{true, kVkNumpad1, 0, kAltHeld}, std::nullopt},
        {{false, kVkNumpad1, 0, kAltHeld}, std::nullopt},
        {{true, kVkNumpad3, 0, kAltHeld}, std::nullopt},
        {{false, kVkNumpad3, 0, kAltHeld}, std::nullopt},
        {{true, kVkNumpad0, 0, kAltHeld}, std::nullopt},
        {{false, kVkNumpad0, 0, kAltHeld}, std::nullopt},
        {{false, kVkAlt, u'\u00E9', kNumLock}, -23},
        {{true, kVkB, u'b', kNumLock}, 98}}},
  };
  const console::Latin1 latin1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ValuerPerKey valuer(latin1);
    int number = 0;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(++number);
      EXPECT_EQ(valuer.valueOf(step.event).value, step.value);
    }
  }
}

}  // namespace
}  // namespace keys
