// The value rules, by the form of a key.

#include "terminal/value.h"

#include "character_code.h"
#include "characters.h"
#include "terminal/named_keys.h"

namespace terminal {

namespace {

constexpr int kEscape = 0x1B;

bool held(const Key& key, unsigned int modifier) {
  return (key.modifiers & modifier) != 0;
}

// The named key's rule, where the key has a name.
const NamedKeyRule* namedRule(const Key& key) {
  return key.named ? &kNamedKeyRules[*key.named] : nullptr;
}

// kitty's character before Ctrl: the shifted key where Shift is held and
// the terminal sends it; else the key's code (the keypad's as its
// character), a letter a capital with Shift or Caps Lock, not both, held.
// Caps Lock makes a shifted letter small again.
void kittyCharacter(const Key& key, Valued& valued) {
  const bool shift = held(key, modifier::kShift);
  const bool capsLock = held(key, modifier::kCapsLock);
  if (shift && key.shifted) {
    valued.source = Source::kShifted;
    valued.character = *key.shifted;
    if (capsLock) {
      valued.caseChange = CaseChange::kCapsLockSmall;
      valued.character = smallOf(*key.shifted);
    }
    return;
  }
  const NamedKeyRule* rule = namedRule(key);
  const bool keypad = rule != nullptr && rule->character != 0;
  valued.source = keypad ? Source::kKeypad : Source::kCode;
  const char32_t own = keypad ? rule->character : key.code;
  valued.character = own;
  if (capitalOf(own) != own && (shift || capsLock)) {
    if (shift == capsLock) {
      valued.caseChange = CaseChange::kBothCancel;
    } else {
      valued.caseChange =
          shift ? CaseChange::kShiftCapital : CaseChange::kCapsLockCapital;
    }
    valued.character = shift != capsLock ? capitalOf(own) : own;
  }
}

// Ctrl on valued.character with `keyboard`'s table, as the terminal's
// legacy bytes give it: an ASCII character makes its control code, or
// stays itself; a character beyond ASCII, which has none, takes the base
// layout key where the terminal sends one (the key at the same place on a
// US keyboard: Ctrl with the Russian es on the C key is 3, with be on the
// comma key a comma), as Ctrl makes it, its control code or itself.
std::optional<int> withControl(const Key& key, Keyboard keyboard,
                               Valued& valued) {
  constexpr char32_t kLastAscii = 0x7F;
  if (valued.character <= kLastAscii || !key.base) {
    const std::optional<int> code = controlCode(valued.character, keyboard);
    valued.control = code ? Control::kCode : Control::kNone;
    return code;
  }
  const std::optional<int> code = controlCode(*key.base, keyboard);
  valued.control = code ? Control::kBaseCode : Control::kBaseItself;
  return code ? code : characterValue(*key.base);
}

// The character of kitty's form, or of modifyOtherKeys', where the code is
// the character as typed, Shift and Caps Lock already applied; Ctrl makes
// it its control code as that terminal's plain keyboard does.
Valued characterKey(const Key& key) {
  Valued valued{std::nullopt, ValueRule::kCharacter};
  const bool kitty = key.encoding == Encoding::kKitty;
  if (kitty && key.text) {
    valued.source = Source::kText;
    valued.character = *key.text;
    valued.value = characterValue(*key.text);
    return valued;
  }
  if (kitty) {
    kittyCharacter(key, valued);
  } else {
    valued.character = key.code;
  }
  if (held(key, modifier::kCtrl)) {
    valued.value =
        withControl(key, kitty ? Keyboard::kKitty : Keyboard::kXterm, valued);
  }
  if (!valued.value) {
    valued.value = characterValue(valued.character);
  }
  return valued;
}

// A whole legacy sequence that types no character: the key it names, or
// none.
Valued namedOrUnknown(const Key& key) {
  return {0, key.named ? ValueRule::kNamedKey : ValueRule::kUnknownKey};
}

// A complete CSI sequence, or a long key's.
Valued sequenceKey(const Key& key) {
  if (key.fault == Fault::kNotNumbers || key.fault == Fault::kUnknownEvent) {
    return {0, ValueRule::kFault};
  }
  if (key.event == Event::kRelease) {
    return {std::nullopt, ValueRule::kRelease};
  }
  if (key.fault == Fault::kMalformed) {
    return {0, ValueRule::kFault};
  }
  if (key.encoding == Encoding::kKitty && isModifierOrLock(key.named)) {
    return {std::nullopt, ValueRule::kModifierAlone};
  }
  if (key.encoding != Encoding::kLegacy) {
    return characterKey(key);
  }
  if (key.finalByte == 'Z') {
    return {'\t', ValueRule::kShiftTab};
  }
  return namedOrUnknown(key);
}

}  // namespace

Valued valueOf(const Key& key) {
  switch (key.form) {
    case Form::kByte:
      return {static_cast<int>(key.code), ValueRule::kByte};
    case Form::kEightBit:
    case Form::kBrokenUtf8:
    case Form::kLeadAlone:
      return {character_code::byteValue(key.code), ValueRule::kEightBit};
    case Form::kUtf8:
      return {character_code::latin1Value(key.code), ValueRule::kUtf8};
    case Form::kEscapeAlone:
      return {kEscape, ValueRule::kEscape};
    case Form::kIntroducerAlone:
      return {static_cast<int>(key.code), ValueRule::kIntroducer};
    case Form::kSs3: {
      const NamedKeyRule* rule = namedRule(key);
      if (rule != nullptr && rule->character != 0) {
        return {static_cast<int>(rule->character), ValueRule::kKeypad};
      }
      return namedOrUnknown(key);
    }
    case Form::kCsi:
      return sequenceKey(key);
    case Form::kLongKey:
      return key.finalByte ? sequenceKey(key)
                           : Valued{0, ValueRule::kIncomplete};
    case Form::kLinuxConsole:
      return key.finalByte ? namedOrUnknown(key)
                           : Valued{0, ValueRule::kIncomplete};
    case Form::kIncomplete:
      break;
    case Form::kTruncated:
      return {0, ValueRule::kTruncated};
  }
  return {0, ValueRule::kIncomplete};
}

}  // namespace terminal
