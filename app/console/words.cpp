// The words for each of the console decoder's decisions.

#include "words.h"

#include <array>
#include <cstdio>

namespace console {

namespace {

// Pads to at least four hex digits: 0xE9 gives U+00E9, 0x1F600 gives U+1F600. The longest text, U+
// and eight digits, takes 11 of the 16 bytes with its terminator.
std::string unicode(char32_t code) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "U+%04X",
                static_cast<unsigned int>(code));
  return text.data();
}

}  // namespace

// Reads code only for the rules whose words name a character, and value for none. Without a
// default case, a compiler that warns of unhandled enumerators can point out a rule added without
// words.
std::string wordsFor(const Decision& decision) {
  switch (decision.rule) {
    case Rule::kRelease:
      return "a release: no key press";
    case Rule::kAltNumpadDigit:
      return "a keypad digit with Alt held: Alt's release brings the "
             "character";
    case Rule::kNoCharacter:
      return "no character, and no navigation or function key: no key press";
    case Rule::kHighSurrogate:
      return unicode(decision.code) +
             " is the first half of a surrogate pair: the second follows";
    case Rule::kAltRelease:
      return "Alt's release with a character: Alt+Numpad's";
    case Rule::kNavigationKey:
      return "no character: a navigation or function key, 0";
    case Rule::kBrokenPair:
      return "the second half of the pair did not come: ?";
    case Rule::kLoneLow:
      return unicode(decision.code) +
             " is the second half of a pair with no first: ?";
    case Rule::kPair:
      return "the pair makes " + unicode(decision.code);
    case Rule::kCharacter:
      return unicode(decision.code) +
             ": its code in the console's character set";
  }
  // Reached only when rule holds none of the enumerators handled above.
  return "?";
}

}  // namespace console
