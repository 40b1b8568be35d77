// The names of a terminal's keys, by the rule that valued each.

#include "key_names.h"

#include <array>

#include "keys/notation.h"
#include "terminal/named_keys.h"

namespace keys {

namespace {

using terminal::Key;
using terminal::Valued;
using terminal::ValueRule;
using Bytes = std::vector<unsigned char>;

// The modifiers held, each followed by '+'; the locks are no key held.
std::string heldOf(unsigned int mask) {
  namespace modifier = terminal::modifier;
  struct Held {
    unsigned int bit;
    const char* name;
  };
  static constexpr std::array<Held, 6> kHeld = {{{modifier::kCtrl, "Ctrl"},
                                                 {modifier::kAlt, "Alt"},
                                                 {modifier::kShift, "Shift"},
                                                 {modifier::kSuper, "Super"},
                                                 {modifier::kHyper, "Hyper"},
                                                 {modifier::kMeta, "Meta"}}};
  std::string held;
  for (const Held& each : kHeld) {
    if ((mask & each.bit) != 0) {
      held += std::string(each.name) + "+";
    }
  }
  return held;
}

// The locks that are on, after the name.
std::string locksOf(unsigned int mask) {
  namespace modifier = terminal::modifier;
  std::string locks;
  if ((mask & modifier::kCapsLock) != 0) {
    locks += ", Caps Lock on";
  }
  if ((mask & modifier::kNumLock) != 0) {
    locks += ", Num Lock on";
  }
  return locks;
}

// A character as a key's name, with the modifiers `mask` holds; a control
// code is Ctrl with its key, but for the keys that send one of their own.
std::string characterName(char32_t code, unsigned int mask) {
  switch (code) {
    case '\t':
      return heldOf(mask) + "Tab";
    case '\r':
      return heldOf(mask) + "Enter";
    case 0x1B:
      return heldOf(mask) + "Escape";
    case 0x7F:
      return heldOf(mask) + "Backspace";
    case ' ':
      return heldOf(mask) + "Space";
    case 0:
      return heldOf(mask | terminal::modifier::kCtrl) + "Space";
    default:
      break;
  }
  if (code < 0x20) {
    // Ctrl with the letter, or with @ [ \ ] ^ _ for the codes past Z.
    const char32_t key = code <= 0x1A ? code + 0x60 : code + 0x40;
    return heldOf(mask | terminal::modifier::kCtrl) + utf8Of(key);
  }
  return heldOf(mask) + utf8Of(code);
}

// A named key, with its modifiers; a modifier or lock key by its own name.
std::string namedName(const Key& key) {
  const std::string named(
      terminal::kNamedKeys[*key.named].name);  // NOLINT: a row of it
  return terminal::isModifierOrLock(key.named) ? named
                                               : heldOf(key.modifiers) + named;
}

// A sequence as it came, after Alt's Escapes: "ESC [ 99 ~".
std::string sequenceOf(const Bytes& bytes, const Key& key) {
  const std::size_t at = key.alts;
  std::string text = "ESC " + shownOf(bytes.at(at + 1));
  const bool linuxConsole = key.form == terminal::Form::kLinuxConsole;
  if (linuxConsole) {
    text += " [";
  }
  if (key.parametersSize != 0) {
    text += " " + parametersOf(&bytes.at(at + 2), key.parametersSize);
  }
  return text + " " + shownOf(key.finalByte.value_or(0));
}

// What names no key, with the modifiers `held` (heldOf) before it: Alt
// with a sequence cut short is "Alt with a sequence cut short", as "Alt+"
// joins only the names of keys.
std::string heldWith(const std::string& held, const std::string& what) {
  return held.empty() ? what
                      : held.substr(0, held.size() - 1) + " with " + what;
}

// A byte that is no UTF-8 character, with the modifiers `held`: the
// character it is in `set`, where it is one, else the byte.
std::string eightBitName(const Key& key, const CharacterSet& set,
                         const std::string& held) {
  const char32_t character = eightBitOf(set, key.code);
  return character != 0 ? held + utf8Of(character)
                        : heldWith(held, "the byte " + upperHex(key.code, 2) +
                                             ", no UTF-8 character");
}

// The key that was pressed, or released, or what ended the wait, by the
// rule that valued it.
std::string pressName(const Bytes& bytes, const Key& key, const Valued& valued,
                      const CharacterSet& set) {
  // The Escapes before the key are Alt's, or Meta's in its other reading.
  const std::string alts = heldOf(
      key.modifiers & (terminal::modifier::kAlt | terminal::modifier::kMeta));
  switch (valued.rule) {
    case ValueRule::kByte:
    case ValueRule::kUtf8:
    case ValueRule::kShiftTab:
      return characterName(key.code, key.modifiers);
    case ValueRule::kEightBit:
      return eightBitName(key, set, alts);
    case ValueRule::kEscape:
      return alts + "Escape";
    case ValueRule::kIntroducer:
      return "Alt+" + utf8Of(key.code);
    case ValueRule::kIncomplete:
      return heldWith(alts, "a sequence cut short");
    case ValueRule::kTruncated:
      return heldWith(alts, "a sequence cut off at 32 bytes");
    case ValueRule::kFault:
      return heldWith(alts, "parameters that make no key");
    case ValueRule::kUnknownKey:
      return heldWith(alts, "an unknown key, " + sequenceOf(bytes, key));
    case ValueRule::kNamedKey:
    case ValueRule::kKeypad:
    case ValueRule::kModifierAlone:
      return namedName(key);
    case ValueRule::kCharacter:
    case ValueRule::kRelease:
      break;
  }
  if (key.fault != terminal::Fault::kNone) {
    return heldWith(alts, "parameters that make no key");
  }
  return key.named ? namedName(key) : characterName(key.code, key.modifiers);
}

}  // namespace

std::string nameOf(const Bytes& bytes, const Key& key, const Valued& valued,
                   const CharacterSet& set) {
  std::string name = pressName(bytes, key, valued, set);
  if (key.event == terminal::Event::kRepeat) {
    name += " repeated";
  } else if (key.event == terminal::Event::kRelease) {
    name += " released";
  }
  return terminal::isModifierOrLock(key.named) ? name
                                               : name + locksOf(key.modifiers);
}

std::vector<OtherName> otherNamesOf(const Bytes& bytes, const Key& key,
                                    const Valued& valued,
                                    const CharacterSet& set) {
  namespace modifier = terminal::modifier;
  const unsigned int alt = key.modifiers & modifier::kAlt;
  std::vector<OtherName> names;
  for (const Reading* reading : readingsOf(bytes, key)) {
    if (reading == &kMetaReading) {
      Key meta = key;
      meta.modifiers = (key.modifiers & ~modifier::kAlt) | modifier::kMeta;
      names.push_back({nameOf(bytes, meta, valued, set), reading});
    } else {
      names.push_back(
          {heldOf(reading->modifiers | alt) + std::string(reading->key),
           reading});
    }
  }
  return names;
}

}  // namespace keys
