// The words for a terminal's key: its framing, then its value.

#include "terminal_words.h"

#include <array>

#include "notation.h"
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

constexpr unsigned char kEscape = 0x1B;

bool isPrintable(unsigned int byte) { return byte >= 0x21 && byte <= 0x7E; }

// A byte as its character where it is printable ASCII, else in hex.
std::string shown(unsigned char byte) {
  return isPrintable(byte) ? std::string(1, static_cast<char>(byte))
                           : upperHex(byte, 2);
}

// Parameter bytes as they came ("1;5"); where one is not printable, each
// byte shown apart ("1 20 q").
std::string shown(const unsigned char* bytes, std::size_t size) {
  bool printable = true;
  for (std::size_t i = 0; i < size; ++i) {
    printable = printable && isPrintable(bytes[i]);
  }
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    text += (printable || i == 0 ? "" : " ") + shown(bytes[i]);
  }
  return text;
}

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
      return isPrintable(code) ? std::string(1, static_cast<char>(code))
                               : unicodeOf(code);
  }
}

// The modifier keys of a mask, as kitty's keyboard protocol numbers them.
std::string modifierNames(unsigned int mask) {
  static constexpr std::array<const char*, 8> kNames = {
      "Shift", "Alt",  "Ctrl",      "Super",
      "Hyper", "Meta", "Caps Lock", "Num Lock"};
  std::string names;
  for (std::size_t bit = 0; bit < kNames.size(); ++bit) {
    if ((mask & (1U << bit)) != 0) {
      names += (names.empty() ? "" : "+") + std::string(kNames.at(bit));
    }
  }
  if (mask >= (1U << kNames.size())) {
    names += names.empty() ? "others" : " and others";
  }
  return names.empty() ? "none" : names;
}

std::string stateOf(unsigned char introducer) {
  return introducer == '[' ? "CSI" : "SS3";
}

std::string withinTheWait() {
  return "nothing within " + std::to_string(terminal::kSequenceWait.count()) +
         " ms";
}

// The steps of a UTF-8 lead at bytes[at], up to its last continuation.
void leadSteps(const Bytes& bytes, std::size_t at, Steps& steps) {
  const unsigned char lead = bytes.at(at);
  const terminal::Utf8Lead announced =
      terminal::utf8Lead(lead).value_or(terminal::Utf8Lead{});
  std::string words =
      "First: " + shown(lead) + " leads UTF-8 with " +
      std::to_string(announced.continuations) +
      (announced.continuations == 1 ? " continuation" : " continuations");
  if (announced.low != 0x80 || announced.high != 0xBF) {
    words += ", the first in " + upperHex(announced.low, 2) + "-" +
             upperHex(announced.high, 2);
  }
  steps.push_back(words);
}

// What a character is worth as one key, where no control code decided.
std::string characterWords(char32_t code, int value) {
  if (value == 0 && code > 0xFF) {
    return unicodeOf(code) + (code > 0x10FFFF
                                  ? " is past U+10FFFF: 0"
                                  : " is private use, a function key's: 0");
  }
  return unicodeOf(code) + (code <= 0xFF ? " is up to U+00FF: its Latin-1 code"
                                         : " is past U+00FF: ?");
}

// The steps of a key that is a single byte or a UTF-8 character at
// bytes[at].
void characterSteps(const Bytes& bytes, std::size_t at, const Key& key,
                    Steps& steps) {
  const unsigned char first = bytes.at(at);
  switch (key.form) {
    case Form::kByte:
      steps.push_back("First: " + shown(first) +
                      " is ASCII: the key is that byte");
      return;
    case Form::kEightBit:
      steps.push_back("First: " + shown(first) +
                      " starts no UTF-8 character: the byte, signed");
      return;
    case Form::kUtf8: {
      leadSteps(bytes, at, steps);
      const std::size_t last = at + terminal::utf8Lead(first)
                                        .value_or(terminal::Utf8Lead{})
                                        .continuations;
      steps.push_back("UTF-8: " + shown(bytes.at(last)) + " ends " +
                      unicodeOf(key.code));
      steps.push_back(characterWords(key.code, 1));
      return;
    }
    case Form::kBrokenUtf8:
      leadSteps(bytes, at, steps);
      steps.push_back("UTF-8: " + shown(bytes.back()) +
                      " is out of range: the lead is the key, signed");
      return;
    default:  // Form::kLeadAlone
      leadSteps(bytes, at, steps);
      steps.push_back("UTF-8: " + withinTheWait() +
                      ": the lead is the key, signed");
      return;
  }
}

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
  char32_t own = key.code;
  switch (valued.source) {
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

// What a complete CSI sequence means, after its framing.
void csiSteps(const Key& key, const Valued& valued, Steps& steps) {
  using terminal::Encoding;
  using terminal::Fault;
  if (key.fault == Fault::kNotNumbers) {
    steps.emplace_back("parameters that are not numbers: 0");
  } else if (key.fault == Fault::kUnknownEvent) {
    steps.push_back("event type " + number(key.code) + ": none of kitty's, 0");
  } else if (key.event == terminal::Event::kRelease) {
    steps.emplace_back("event type 3: a release, no key press");
  } else if (key.fault == Fault::kMalformed) {
    steps.emplace_back("no key code, or modifiers that are no mask: 0");
  } else if (valued.rule == ValueRule::kNoKeyPress) {
    steps.push_back(number(key.code) + " is " +
                    std::string(terminal::kNamedKeys[*key.named].name) +
                    " alone: no key press");
  } else if (key.encoding == Encoding::kKitty) {
    modifierSteps(key, steps);
    kittyCharacterSteps(key, valued, steps);
    if (valued.source == terminal::Source::kText) {
      steps.push_back(
          characterWords(key.text.value_or(0), valued.value.value_or(0)));
    } else {
      controlSteps(key, valued, steps);
    }
  } else if (key.encoding == Encoding::kModifyOtherKeys) {
    steps.push_back("modifyOtherKeys: " + number(key.code) + " is " +
                    character(key.code));
    modifierSteps(key, steps);
    controlSteps(key, valued, steps);
  } else if (valued.rule == ValueRule::kShiftTab) {
    steps.emplace_back("Z is Shift+Tab: Tab");
  } else {
    modifierSteps(key, steps);
    steps.emplace_back("a navigation or function key: 0");
  }
}

// The Linux console's keypad in application mode sends the VT100's: its
// keys that xterm's F1-F4 and keypad comma share, by final byte.
const char* linuxConsoleKeypad(unsigned char finalByte) {
  switch (finalByte) {
    case 'P':
      return "Num Lock";
    case 'Q':
      return "KP /";
    case 'R':
      return "KP *";
    case 'S':
      return "KP -";
    case 'l':
      return "KP +";
    default:
      return nullptr;
  }
}

void ss3Steps(const Key& key, const Valued& valued, Steps& steps) {
  const unsigned char finalByte = key.finalByte.value_or(0);
  const char* linuxConsole = linuxConsoleKeypad(finalByte);
  const std::string orLinuxConsole =
      linuxConsole != nullptr
          ? std::string(" (or the Linux console's ") + linuxConsole +
                " in application keypad mode)"
          : "";
  if (valued.rule != ValueRule::kKeypad) {
    const std::string named =
        key.named ? std::string(terminal::kNamedKeys[*key.named].name)
                  : "a function key";
    steps.push_back(shown(finalByte) + " is " +
                    (linuxConsole != nullptr ? named : "a function key") +
                    orLinuxConsole + ": 0");
  } else if (finalByte == 'X') {
    steps.emplace_back("X is the keypad's =");
  } else {
    steps.push_back(shown(finalByte) + " less 40 hex is the keypad's " +
                    character(static_cast<char32_t>(valued.value.value_or(0))) +
                    orLinuxConsole);
  }
}

// "CSI: parameters 1;5, A ends it", for a sequence at bytes[at].
std::string endsIt(const Bytes& bytes, std::size_t at, const Key& key) {
  const std::size_t size = key.parametersSize;
  return stateOf(bytes.at(at + 1)) + ": " +
         (size != 0 ? "parameters " + shown(&bytes.at(at + 2), size) + ", "
                    : "") +
         shown(key.finalByte.value_or(0)) + " ends it";
}

// The steps of a key that starts with Escape at bytes[at], after its Alts.
void sequenceSteps(const Bytes& bytes, std::size_t at, const Key& key,
                   const Valued& valued, Steps& steps) {
  steps.push_back("First: " + shown(kEscape) + " is Escape");
  if (key.form == Form::kEscapeAlone) {
    steps.push_back("Escape: " + withinTheWait() + ": Escape alone");
    return;
  }
  if (key.form == Form::kTruncated && at + 1 == bytes.size()) {
    steps.emplace_back("its 32nd byte ends the key: cut off, 0");
    return;
  }
  const unsigned char introducer = bytes.at(at + 1);
  const std::string state = stateOf(introducer);
  steps.push_back("Escape: " + shown(introducer) + " starts " + state);
  switch (key.form) {
    case Form::kIntroducerAlone:
      steps.push_back(state + ": " + withinTheWait() + ": Alt+" +
                      shown(introducer));
      return;
    case Form::kLinuxConsole:
      steps.push_back("CSI: [" +
                      (key.finalByte ? " and " + shown(*key.finalByte)
                                     : ", then " + withinTheWait()) +
                      ": the Linux console's F1-F5, 0");
      return;
    case Form::kIncomplete:
      steps.push_back(state + ": " + withinTheWait() + ": cut short, 0");
      return;
    case Form::kTruncated:
      steps.emplace_back("its 32nd byte ends the key: cut off, 0");
      return;
    case Form::kLongKey:
      steps.emplace_back(
          "its 32nd byte is in the sequence's third parameter: the key goes "
          "on to its final byte");
      if (!key.finalByte) {
        steps.push_back("CSI: " + withinTheWait() + ": cut short, 0");
        return;
      }
      break;
    default:
      break;
  }
  steps.push_back(endsIt(bytes, at, key));
  if (introducer == '[') {
    csiSteps(key, valued, steps);
  } else {
    ss3Steps(key, valued, steps);
  }
}

}  // namespace

Steps stepsOf(const Bytes& bytes, const Key& key, const Valued& valued) {
  Steps steps;
  for (std::size_t alt = 0; alt < key.alts; ++alt) {
    steps.push_back("First: " + shown(kEscape) + " is Escape");
    steps.push_back("Escape: " + shown(bytes.at(alt + 1)) +
                    ": Alt with the key it starts, read again from First");
  }
  const std::size_t at = key.alts;
  if (bytes.at(at) == kEscape) {
    sequenceSteps(bytes, at, key, valued, steps);
  } else {
    characterSteps(bytes, at, key, steps);
  }
  return steps;
}

}  // namespace keys
