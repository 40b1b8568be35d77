// The inspector's words for a console's key events: the words for each
// rule that the valuer applies to an event, over runs of events as a
// Windows console delivers them.

#include "console_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/event_value.h"
#include "console/key_event.h"

namespace keys {
namespace {

// One event, the words for it and the value it ends with, if any.
struct Step {
  console::KeyEvent event;
  std::vector<std::string> words;
  std::optional<int> value;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

constexpr std::uint16_t kVkShift = 0x10;
constexpr std::uint16_t kVkAlt = 0x12;
constexpr std::uint16_t kVkUp = 0x26;
constexpr std::uint16_t kVkA = 0x41;
constexpr std::uint16_t kVkE = 0x45;
constexpr std::uint16_t kVkNumpad1 = 0x61;
constexpr std::uint16_t kVkOem6 = 0xDD;  // ^ on the French layout
constexpr std::uint32_t kLeftAlt = console::control_keys::kLeftAlt;

TEST(ConsoleWords, TellEachEventsRulesInTheOrderTaken) {
  const Case cases[] = {
      {"a, then its release",
       {{{true, kVkA, u'a'},
         {"U+0061: its code in the console's character set"},
         97},
        {{false, kVkA, u'a'}, {"a release: no key press"}, std::nullopt}}},
      {"Shift alone",
       {{{true, kVkShift, 0},
         {"no character, and no navigation or function key: no key press"},
         std::nullopt}}},
      {"Up",
       {{{true, kVkUp, 0, console::control_keys::kEnhancedKey},
         {"no character: a navigation or function key, 0"},
         0}}},
      {"a dead key, then e",
       {{{true, kVkOem6, 0},
         {"no character, and no navigation or function key: no key press"},
         std::nullopt},
        {{true, kVkE, u'\u00EA'},
         {"U+00EA: its code in the console's character set"},
         -22}}},
      {"Alt+Numpad 1",
       {{{true, kVkAlt, 0, kLeftAlt},
         {"no character, and no navigation or function key: no key press"},
         std::nullopt},
        {{true, kVkNumpad1, 0, kLeftAlt},
         {"a keypad digit with Alt held: Alt's release brings the character"},
         std::nullopt},
        {{false, kVkAlt, u'\u263A'},
         {"Alt's release with a character: Alt+Numpad's",
          "U+263A: its code in the console's character set"},
         '?'}}},
      // Wine's console window puts a's character on Alt's release when Alt
      // is let go first.
      {"Alt+a, Alt let go first",
       {{{true, kVkAlt, 0, kLeftAlt},
         {"no character, and no navigation or function key: no key press"},
         std::nullopt},
        {{true, kVkA, u'a', kLeftAlt},
         {"U+0061: its code in the console's character set"},
         97},
        {{false, kVkAlt, u'a'},
         {"Alt's release with a character, but no keypad digit came with "
          "Alt held: no key press"},
         std::nullopt}}},
      {"an emoji as a surrogate pair",
       {{{true, 0, u'\xD83D'},
         {"U+D83D is the first half of a surrogate pair: the second follows"},
         std::nullopt},
        {{true, 0, u'\xDE00'},
         {"the pair makes U+1F600",
          "U+1F600: its code in the console's character set"},
         '?'}}},
      {"a first half, then a",
       {{{true, 0, u'\xD83D'},
         {"U+D83D is the first half of a surrogate pair: the second follows"},
         std::nullopt},
        {{true, kVkA, u'a'},
         {"the second half of the pair did not come: ?"},
         '?'}}},
      // Wine's console window sends only the first half, on the key's
      // press and on its release.
      {"a first half whose key is let go",
       {{{true, 0xE1, u'\xD83D'},
         {"U+D83D is the first half of a surrogate pair: the second follows"},
         std::nullopt},
        {{false, 0xE1, u'\xD83D'},
         {"the key of U+D83D, a first half, was let go without the second: ?"},
         '?'}}},
      {"a second half alone",
       {{{true, 0, u'\xDE00'},
         {"U+DE00 is the second half of a pair with no first: ?"},
         '?'}}},
  };
  const console::Latin1 latin1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console::EventValuer valuer(latin1);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.words.front());
      const console::ValuedEvent valued = valuer.valueOf(step.event);
      EXPECT_EQ(valued.value, step.value);
      EXPECT_EQ(stepsOf(valued), step.words);
    }
  }
}

}  // namespace
}  // namespace keys
