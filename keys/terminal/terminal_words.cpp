// The words for a terminal's key: its framing, by the form of its bytes;
// then what it is worth, by the rule that valued it; then its other
// readings.

#include "terminal_words.h"

#include <array>

#include "key_names.h"
#include "keys/notation.h"
#include "terminal/named_keys.h"
#include "terminal/reader.h"
#include "terminal/utf8.h"

namespace keys {

namespace {

using terminal::Control;
using terminal::Form;
using terminal::Key;
using terminal::Valued;
using terminal::ValueRule;
using Steps = std::vector<std::string>;
using Bytes = std::vector<unsigned char>;

// Turns a key that is already framed and valued into a list of phrases that trace it. stepsOf
// drives it: frameOf words how the bytes were split, by the key's form, ruleWords words where the
// value came from, by the rule, and readingSteps adds the other keys that the bytes may be. The
// first two meet at Frame::open, which tells whether the rule's first phrase finishes the last
// framing step or starts a new one. The bytes, the key and its value must come from the same
// reading, since places in the bytes are worked out from counts kept in the key.
constexpr unsigned char kEscape = 0x1B;

// Decimal, as the sequences' parameters write codes: 97 for a, where unicodeOf gives the code
// point.
std::string number(char32_t code) { return std::to_string(code); }

// A character by the name a key gives it, its own where it is printable
// ASCII, else its code point.
std::string character(char32_t code) {
  switch (code) {
    case '\b':
    case 0x7F:
      return "Backspace";
    case '\t':
      return "Tab";
    case '\r':
      return "Enter";
    case kEscape:
      return "Escape";
    case ' ':
      return "space";
    default:
      // Space and 0x7F lie outside this range because the cases above name them. What is left
      // over, such as 0x01 or U+00E9, is shown as a code point.
      return code >= 0x21 && code <= 0x7E
                 ? std::string(1, static_cast<char>(code))
                 : unicodeOf(code);
  }
}

// The modifier keys of a mask, as kitty's keyboard protocol numbers them.
std::string modifierNames(unsigned int mask) {
  // The index is the bit's number, so the order matters: mask 5 has bits 0 and 2 and gives
  // "Shift+Ctrl".
  static constexpr std::array<const char*, 8> kNames = {
      "Shift", "Alt",  "Ctrl",      "Super",
      "Hyper", "Meta", "Caps Lock", "Num Lock"};
  std::string names;
  for (std::size_t bit = 0; bit < kNames.size(); ++bit) {
    if ((mask & (1U << bit)) != 0) {
      names += (names.empty() ? "" : "+") + std::string(kNames.at(bit));
    }
  }
  // Bits past the eighth have no name here: 256 gives "others" and 257 "Shift and others".
  if (mask >= (1U << kNames.size())) {
    names += names.empty() ? "others" : " and others";
  }
  return names.empty() ? "none" : names;
}

// Whatever is not [ is taken for SS3, so this is only for a byte that is known to be an
// introducer.
std::string stateOf(unsigned char introducer) {
  return introducer == '[' ? "CSI" : "SS3";
}

// The count is printed as it stands, so the words hold only while kSequenceWait counts
// milliseconds.
std::string withinTheWait() {
  return "nothing within " + std::to_string(terminal::kSequenceWait.count()) +
         " ms";
}

// --- The framing, by form ---------------------------------------------------

// The framing's steps up to the key. Where its last step found the key at
// once (a byte, a wait that ran out, the bound), that step is open: the
// rule's first words finish it ("Escape: nothing within 30 ms: Escape
// alone").
struct Frame {
  Steps steps;
  bool open = false;
};

// The step of a UTF-8 lead at bytes[at].
std::string leadStep(const Bytes& bytes, std::size_t at) {
  const unsigned char lead = bytes.at(at);
  const terminal::Utf8Lead announced =
      terminal::utf8Lead(lead).value_or(terminal::Utf8Lead{});
  std::string words =
      "First: " + shownOf(lead) + " leads UTF-8 with " +
      std::to_string(announced.continuations) +
      (announced.continuations == 1 ? " continuation" : " continuations");
  // 80-BF is the usual range of a continuation and goes unsaid. A narrower one for the first
  // continuation, as UTF-8 has after E0 (A0-BF), is written out.
  if (announced.low != 0x80 || announced.high != 0xBF) {
    words += ", the first in " + upperHex(announced.low, 2) + "-" +
             upperHex(announced.high, 2);
  }
  return words;
}

// A key that is a single byte or a UTF-8 character at bytes[at].
void frameCharacter(const Bytes& bytes, std::size_t at, const Key& key,
                    Frame& frame) {
  const unsigned char first = bytes.at(at);
  switch (key.form) {
    case Form::kByte:
      frame = {{"First: " + shownOf(first) + " is ASCII"}, true};
      return;
    case Form::kEightBit:
      frame = {{"First: " + shownOf(first) + " starts no UTF-8 character"},
               true};
      return;
    case Form::kUtf8: {
      // The index of the character's last byte: for E2 82 AC at 0, two continuations give 2, so AC
      // ends U+20AC. After one Alt the same character starts at 1 and ends at 3.
      const std::size_t last = at + terminal::utf8Lead(first)
                                        .value_or(terminal::Utf8Lead{})
                                        .continuations;
      frame = {{leadStep(bytes, at), "UTF-8: " + shownOf(bytes.at(last)) +
                                         " ends " + unicodeOf(key.code)},
               false};
      return;
    }
    case Form::kBrokenUtf8:
      // The byte out of range is taken to be the last one in `bytes`, so `bytes` must stop there.
      frame = {{leadStep(bytes, at),
                "UTF-8: " + shownOf(bytes.back()) + " is out of range"},
               true};
      return;
    default:  // Form::kLeadAlone
      frame = {{leadStep(bytes, at), "UTF-8: " + withinTheWait()}, true};
      return;
  }
}

// "CSI: parameters 1;5, A ends it", for a sequence at bytes[at].
std::string endsIt(const Bytes& bytes, std::size_t at, const Key& key) {
  // Parameters start two past Escape, after the introducer: in Escape [ 1 ; 5 A they are the three
  // bytes from index 2. Their address is taken only where there are some.
  const std::size_t size = key.parametersSize;
  return stateOf(bytes.at(at + 1)) + ": " +
         (size != 0
              ? "parameters " + parametersOf(&bytes.at(at + 2), size) + ", "
              : "") +
         shownOf(key.finalByte.value_or(0)) + " ends it";
}

// A key that starts with Escape at bytes[at], after its Alts.
void frameSequence(const Bytes& bytes, std::size_t at, const Key& key,
                   Frame& frame) {
  Steps& steps = frame.steps;
  steps.push_back("First: " + shownOf(kEscape) + " is Escape");
  // The step stays open on each early return below, for the rule's words to finish. It is closed
  // only where a final byte has ended the sequence.
  frame.open = true;
  if (key.form == Form::kEscapeAlone) {
    steps.push_back("Escape: " + withinTheWait());
    return;
  }
  // Escape is itself the last byte here, as after 31 Alts, where `at` is 31 of 32 bytes. There is
  // no introducer to show, and the at() below would throw.
  if (key.form == Form::kTruncated && at + 1 == bytes.size()) {
    steps.emplace_back("its 32nd byte ends the key");
    return;
  }
  const unsigned char introducer = bytes.at(at + 1);
  const std::string state = stateOf(introducer);
  steps.push_back("Escape: " + shownOf(introducer) + " starts " + state);
  switch (key.form) {
    // Both forms end in the same wait. What the key is then worth is left to the rule's words,
    // which finish this step.
    case Form::kIntroducerAlone:
    case Form::kIncomplete:
      steps.push_back(state + ": " + withinTheWait());
      return;
    case Form::kTruncated:
      steps.emplace_back("its 32nd byte ends the key");
      return;
    case Form::kLinuxConsole: {
      const std::string start = "CSI: [ starts the Linux console's F1-F5";
      // With no final byte the wait ran out after the second [, so the step stays open for the
      // rule's words.
      if (!key.finalByte) {
        steps.push_back(start + ", then " + withinTheWait());
        return;
      }
      steps.push_back(start + ", " + shownOf(*key.finalByte) + " ends it");
      frame.open = false;
      return;
    }
    // A long key whose final byte came leaves the switch and is worded by endsIt like a whole
    // sequence. Without one, the wait ended it and the step stays open.
    case Form::kLongKey:
      steps.emplace_back(
          "its 32nd byte is in the sequence's third parameter: the key goes "
          "on to its final byte");
      if (!key.finalByte) {
        steps.push_back("CSI: " + withinTheWait());
        return;
      }
      break;
    default:
      break;
  }
  steps.push_back(endsIt(bytes, at, key));
  frame.open = false;
}

// Words each Alt, then the key itself. An Alt is one Escape before the key, so the key starts at
// index key.alts: in Escape Escape [ A with one Alt, byte 0 is the Alt and the sequence starts at
// byte 1.
Frame frameOf(const Bytes& bytes, const Key& key) {
  Frame frame;
  for (std::size_t alt = 0; alt < key.alts; ++alt) {
    frame.steps.push_back("First: " + shownOf(kEscape) + " is Escape");
    frame.steps.push_back("Escape: " + shownOf(bytes.at(alt + 1)) +
                          ": Alt with the key it starts, read again from "
                          "First");
  }
  // Built apart because frameCharacter assigns a whole Frame, which would wipe out the Alt steps
  // if it were given `frame`.
  Frame rest;
  const std::size_t at = key.alts;
  if (bytes.at(at) == kEscape) {
    frameSequence(bytes, at, key, rest);
  } else {
    frameCharacter(bytes, at, key, rest);
  }
  frame.steps.insert(frame.steps.end(), rest.steps.begin(), rest.steps.end());
  frame.open = rest.open;
  return frame;
}

// --- What the key is worth, by rule
// -------------------------------------------

// What a character is worth as one key, where no control code decided.
std::string characterWords(char32_t code, int value) {
  // The value is only tested for 0, and that test needs the code's range beside it: U+0000 can be
  // worth 0 as its own Latin-1 code, and is not to be worded as a function key's.
  if (value == 0 && code > 0xFF) {
    return unicodeOf(code) + (code > 0x10FFFF
                                  ? " is past U+10FFFF: 0"
                                  : " is private use, a function key's: 0");
  }
  return unicodeOf(code) + (code <= 0xFF ? " is up to U+00FF: its Latin-1 code"
                                         : " is past U+00FF: ?");
}

// The parameter is one more than the mask: 5 is mask 4, Ctrl, and 1 is mask 0, "none". It must be
// at least 1 for the subtraction to hold. Where no parameter was sent, nothing is said.
void modifierSteps(const Key& key, Steps& steps) {
  if (key.modifiersParameter) {
    steps.push_back("modifiers " + number(*key.modifiersParameter) + ": " +
                    modifierNames(*key.modifiersParameter - 1));
  }
}

// What Ctrl made of the character, and the character's own value where
// Ctrl made nothing of it.
void controlSteps(const Key& key, const Valued& valued, Steps& steps) {
  const std::string value = std::to_string(valued.value.value_or(0));
  switch (valued.control) {
    // With Ctrl not held, or making no code, the switch is left for the last line, which words the
    // character's own value. The other cases return, since their value came from Ctrl or from the
    // base layout key.
    case Control::kNotHeld:
      break;
    case Control::kCode:
      steps.push_back("Ctrl makes " + character(valued.character) + " " +
                      value);
      return;
    case Control::kNone:
      steps.push_back("Ctrl makes no control code of " +
                      character(valued.character));
      break;
    case Control::kBaseCode:
    case Control::kBaseItself: {
      // A Cyrillic U+0441 typed on the key that is c in the base layout gives three steps: no
      // control code of U+0441, 99 is the base layout key c, and Ctrl makes c 3.
      const char32_t base = key.base.value_or(0);
      steps.push_back("Ctrl makes no control code of " +
                      character(valued.character));
      steps.push_back(number(base) + " is the base layout key, " +
                      character(base));
      if (valued.control == Control::kBaseCode) {
        steps.push_back("Ctrl makes " + character(base) + " " + value);
      } else {
        steps.push_back("Ctrl makes no control code of " + character(base) +
                        ": the key itself");
        // The value here is the base key's, so the base is what is worded. The last line of the
        // function would word valued.character instead.
        steps.push_back(characterWords(base, valued.value.value_or(0)));
      }
      return;
    }
  }
  steps.push_back(characterWords(valued.character, valued.value.value_or(0)));
}

// The character that kitty's fields gave, Shift and Caps Lock applied.
void kittyCharacterSteps(const Key& key, const Valued& valued, Steps& steps) {
  using terminal::CaseChange;
  using terminal::Source;
  // The character before Shift or Caps Lock changed it. It starts as the code sent, and the keypad
  // case replaces it with the character from the key's row in the table.
  char32_t own = key.code;
  switch (valued.source) {
    // Text is the finished character, so no change of case is worded after it.
    case Source::kText:
      steps.push_back(number(key.text.value_or(0)) + " is the text it typed: " +
                      character(key.text.value_or(0)));
      return;
    case Source::kShifted:
      steps.push_back("Shift held: the shifted key " +
                      number(key.shifted.value_or(0)) + ", " +
                      character(key.shifted.value_or(0)));
      if (valued.caseChange == CaseChange::kCapsLockSmall) {
        steps.push_back("Caps Lock makes the shifted " +
                        character(key.shifted.value_or(0)) + " " +
                        character(valued.character));
      }
      return;
    case Source::kKeypad:
      own = static_cast<char32_t>(
          terminal::kNamedKeyRules.at(key.named.value_or(0)).character);
      steps.push_back(number(key.code) + " is the keypad's " + character(own));
      break;
    case Source::kCode:
      steps.push_back(number(key.code) + " is " + character(key.code));
      break;
  }
  // Put together only after the switch, because the keypad case may have changed `own`. For a with
  // Shift it reads "a A".
  const std::string made = character(own) + " " + character(valued.character);
  switch (valued.caseChange) {
    case CaseChange::kShiftCapital:
      steps.push_back("Shift makes " + made);
      break;
    case CaseChange::kCapsLockCapital:
      steps.push_back("Caps Lock makes " + made);
      break;
    case CaseChange::kBothCancel:
      steps.push_back("Shift and Caps Lock together leave " + character(own));
      break;
    default:
      break;
  }
}

// kitty's or modifyOtherKeys' character, and what it is worth.
void characterKeySteps(const Key& key, const Valued& valued, Steps& steps) {
  // The character is key.code as sent, so the steps for kitty's text, shifted key and keypad are
  // passed over.
  if (key.encoding == terminal::Encoding::kModifyOtherKeys) {
    steps.push_back("modifyOtherKeys: " + number(key.code) + " is " +
                    character(key.code));
    modifierSteps(key, steps);
    controlSteps(key, valued, steps);
    return;
  }
  modifierSteps(key, steps);
  kittyCharacterSteps(key, valued, steps);
  // Typed text is valued as it is, so the steps about Ctrl are left out even if the modifiers just
  // worded include it.
  if (valued.source == terminal::Source::kText) {
    steps.push_back(
        characterWords(key.text.value_or(0), valued.value.value_or(0)));
  } else {
    controlSteps(key, valued, steps);
  }
}

// Why the parameters make no key.
std::string faultWords(const Key& key) {
  switch (key.fault) {
    case terminal::Fault::kNotNumbers:
      return "parameters that are not numbers: 0";
    case terminal::Fault::kUnknownEvent:
      return "event type " + number(key.unknownEvent) + ": none of kitty's, 0";
    case terminal::Fault::kMalformed:
    case terminal::Fault::kNone:
      break;
  }
  return "no key code, or modifiers that are no mask: 0";
}

// A key that the sequence names, with the modifiers that its parameters,
// or its final byte itself, stand for: those held that neither the
// parameter nor Alt's Escapes gave, as rxvt's "a" gives Ctrl with Up and
// its "$" Shift with F5.
void namedKeySteps(const Key& key, Steps& steps) {
  modifierSteps(key, steps);
  // A key reaching here is expected to have `named` set. Without it, row 0's name would be shown.
  const std::string name(
      terminal::kNamedKeys[key.named.value_or(0)].name);  // NOLINT: a row
  const unsigned int byParameter =
      key.modifiersParameter ? *key.modifiersParameter - 1 : 0U;
  const unsigned int byAlt = key.alts > 0 ? terminal::modifier::kAlt : 0U;
  // Takes away what the other steps already explain. With modifiers 6 (Alt and Ctrl) and one Alt
  // Escape, taking out Alt's 2 leaves 4, so the final byte is said to give Ctrl. With parameter 5
  // and modifiers 4 nothing is left, and the step is not written.
  const unsigned int byFinalByte = key.modifiers & ~(byParameter | byAlt);
  if (byFinalByte != 0) {
    steps.push_back(shownOf(key.finalByte.value_or(0)) + " is " + name +
                    " with " + modifierNames(byFinalByte));
  }
  steps.push_back(name + " is a navigation or function key: 0");
}

// The words of the rule that valued the key: each rule's written once.
Steps ruleWords(const Key& key, const Valued& valued, const CharacterSet& set) {
  // The first step of each rule must also read well after a colon, since stepsOf may join it to an
  // open framing step: "its 32nd byte ends the key: cut off, 0".
  Steps steps;
  switch (valued.rule) {
    case ValueRule::kByte:
      steps.emplace_back("the key is that byte");
      break;
    case ValueRule::kEightBit: {
      // 0 means that the set has no character for this byte, and only the hex is shown. Signed, a
      // byte from 80 up is negative: E9 is -23.
      const char32_t shown = eightBitOf(set, key.code);
      steps.push_back(
          "the key is the byte " + upperHex(key.code, 2) +
          (shown != 0 ? ", " + utf8Of(shown) + " in " + set.name : "") +
          ", signed");
      break;
    }
    case ValueRule::kUtf8:
      // Any value but 0 would do for the 1: it keeps characterWords from wording the character as
      // private use or past the last code point.
      steps.push_back(characterWords(key.code, 1));
      break;
    case ValueRule::kEscape:
      steps.emplace_back("Escape alone");
      break;
    case ValueRule::kIntroducer:
      steps.push_back("Alt+" + shownOf(static_cast<unsigned char>(key.code)));
      break;
    case ValueRule::kRelease:
      steps.emplace_back("event type 3: a release, no key press");
      break;
    case ValueRule::kModifierAlone:
      steps.push_back(number(key.code) + " is " +
                      std::string(terminal::kNamedKeys[key.named.value_or(0)]
                                      .name) +  // NOLINT: a row of it
                      " alone: no key press");
      break;
    case ValueRule::kFault:
      steps.push_back(faultWords(key));
      break;
    case ValueRule::kNamedKey:
      namedKeySteps(key, steps);
      break;
    case ValueRule::kUnknownKey:
      modifierSteps(key, steps);
      steps.emplace_back("a key this program does not know: 0");
      break;
    case ValueRule::kShiftTab:
      steps.emplace_back("Z is Shift+Tab: Tab");
      break;
    case ValueRule::kKeypad: {
      const unsigned char finalByte = key.finalByte.value_or(0);
      // Taking 40 hex from the final byte gives the character: j is 6A, which leaves 2A, *, and M
      // is 4D, which leaves 0D, Enter. X is worded apart because 58 would leave 18, which is not
      // =.
      steps.push_back(
          finalByte == 'X'
              ? std::string("X is the keypad's =")
              : shownOf(finalByte) + " less 40 hex is the keypad's " +
                    character(static_cast<char32_t>(valued.value.value_or(0))));
      break;
    }
    case ValueRule::kCharacter:
      characterKeySteps(key, valued, steps);
      break;
    case ValueRule::kIncomplete:
      steps.emplace_back("cut short, 0");
      break;
    case ValueRule::kTruncated:
      steps.emplace_back("cut off, 0");
      break;
  }
  return steps;
}

// --- The other readings
// ---------------------------------------------------------

void readingSteps(const Bytes& bytes, const Key& key, const Valued& valued,
                  const CharacterSet& set, Steps& steps) {
  // `reading` is followed without a test, so otherNamesOf must set it in each entry. An empty
  // `where` is left out along with its space.
  for (const OtherName& other : otherNamesOf(bytes, key, valued, set)) {
    const Reading& reading = *other.reading;
    steps.push_back(
        "also " + other.key +
        (reading.where.empty() ? "" : " " + std::string(reading.where)) + ", " +
        std::string(reading.sentBy) + "; " + std::string(reading.apart));
  }
}

}  // namespace

// Joins the three parts in order: framing, rule, other readings. For the single byte a, the
// framing step is open and the result is one step, "First: a is ASCII: the key is that byte". For
// Escape [ A it is closed, and the rule's words follow as steps of their own.
Steps stepsOf(const Bytes& bytes, const Key& key, const Valued& valued,
              const CharacterSet& set) {
  Frame frame = frameOf(bytes, key);
  const Steps words = ruleWords(key, valued, set);
  Steps& steps = frame.steps;
  auto first = words.begin();
  // Both lists are tested because back() and *first need an element. Moving `first` on keeps the
  // joined phrase from being added again by the insert below.
  if (frame.open && !steps.empty() && first != words.end()) {
    steps.back() += ": " + *first;
    ++first;
  }
  steps.insert(steps.end(), first, words.end());
  readingSteps(bytes, key, valued, set, steps);
  return steps;
}

}  // namespace keys
