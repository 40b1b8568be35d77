// The words for a console key event: the rule that valued it, after Alt's
// release where that brought its character.

#include "console_words.h"

#include "keys/notation.h"

#include <utility>

namespace keys {

namespace {

using console::Rule;

// Shared by a lone character and a completed pair, so both end in the same words: for code 0xE9,
// "U+00E9: its code in the console's character set".
std::string characterWords(char32_t code) {
  return unicodeOf(code) + ": its code in the console's character set";
}

// The words for the rule that valued the event.
std::vector<std::string> ruleWords(const console::ValuedEvent& valued) {
  // Every case returns, and there is no default, so a compiler that checks enum switches can point
  // out a rule left without words.
  switch (valued.rule) {
    case Rule::kRelease:
      return {"a release: no key press"};
    case Rule::kAltNumpadDigit:
      return {
          "a keypad digit with Alt held: Alt's release brings the "
          "character"};
    case Rule::kAltReleaseWithoutDigits:
      return {
          "Alt's release with a character, but no keypad digit came with "
          "Alt held: no key press"};
    case Rule::kNoCharacter:
      return {"no character, and no navigation or function key: no key press"};
    case Rule::kHighSurrogate:
      return {unicodeOf(valued.code) +
              " is the first half of a surrogate pair: the second follows"};
    case Rule::kNavigationKey:
      return {"no character: a navigation or function key, 0"};
    case Rule::kBrokenPair:
      return {"the second half of the pair did not come: ?"};
    case Rule::kLoneLow:
      return {unicodeOf(valued.code) +
              " is the second half of a pair with no first: ?"};
    case Rule::kHalfLetGo:
      return {"the key of " + unicodeOf(valued.code) +
              ", a first half, was let go without the second: ?"};
    case Rule::kPair:
      // Two steps, not one: for D83D then DE00, "the pair makes U+1F600", then the words for
      // U+1F600 as a character.
      return {"the pair makes " + unicodeOf(valued.code),
              characterWords(valued.code)};
    case Rule::kCharacter:
      return {characterWords(valued.code)};
  }
  // Reached only by a rule with no case above; it keeps the list from being empty.
  return {"?"};
}

}  // namespace

std::vector<std::string> stepsOf(const console::ValuedEvent& valued) {
  std::vector<std::string> steps;
  // Goes first, as it tells where the character came from before the rule values it.
  if (valued.altRelease) {
    steps.emplace_back("Alt's release with a character: Alt+Numpad's");
  }
  // The loop keeps the returned vector alive, so its strings can be moved out.
  for (std::string& words : ruleWords(valued)) {
    steps.push_back(std::move(words));
  }
  return steps;
}

}  // namespace keys
