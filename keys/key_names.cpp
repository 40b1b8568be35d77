// The names of a terminal's keys.

#include "key_names.h"

#include <array>

#include "notation.h"
#include "terminal/named_keys.h"

namespace keys {

namespace {

using terminal::Form;
using terminal::Key;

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

// The name of a key that came as a sequence.
std::string sequenceName(const Key& key) {
  if (key.fault != terminal::Fault::kNone) {
    return "no key: parameters that make none";
  }
  if (key.named) {
    const std::string named(
        terminal::kNamedKeys[*key.named].name);  // NOLINT: a row of it
    return terminal::isModifierOrLock(key.named)
               ? named
               : heldOf(key.modifiers) + named;
  }
  const bool character =
      key.encoding != terminal::Encoding::kLegacy || key.finalByte == 'Z';
  if (!character) {
    return "no key: a sequence that names none";
  }
  return characterName(key.code, key.modifiers);
}

std::string pressName(const Key& key) {
  const std::string alts = heldOf(key.modifiers & terminal::modifier::kAlt);
  switch (key.form) {
    case Form::kByte:
    case Form::kUtf8:
      return characterName(key.code, key.modifiers);
    case Form::kEightBit:
    case Form::kBrokenUtf8:
    case Form::kLeadAlone:
      return alts + "the byte " + upperHex(key.code, 2) +
             ", no UTF-8 character";
    case Form::kEscapeAlone:
      return alts + "Escape";
    case Form::kIntroducerAlone:
      return "Alt+" + utf8Of(key.code);
    case Form::kIncomplete:
      return "no key: a sequence cut short";
    case Form::kTruncated:
      return "no key: a sequence cut off at 32 bytes";
    case Form::kLinuxConsole:
    case Form::kCsi:
    case Form::kSs3:
    case Form::kLongKey:
      break;
  }
  if (!key.finalByte) {
    return "no key: a sequence cut short";
  }
  return sequenceName(key);
}

}  // namespace

std::string nameOf(const Key& key) {
  std::string name = pressName(key);
  if (key.event == terminal::Event::kRepeat) {
    name += " repeated";
  } else if (key.event == terminal::Event::kRelease) {
    name += " released";
  }
  return terminal::isModifierOrLock(key.named) ? name
                                               : name + locksOf(key.modifiers);
}

}  // namespace keys
