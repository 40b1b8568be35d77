// The meanings of CSI and SS3 sequences, by final byte.

#include "sequence.h"

#include <array>

#include "account.h"
#include "modifiers.h"
#include "parameters.h"

namespace terminal {

namespace {

// What a key event of kitty's keyboard protocol reports, by the event type
// that follows the modifiers (CSI 97;1:3u): 1 or none a press, 2 a repeat,
// which counts as a press, 3 a release. The protocol has no other type.
enum class Event { kPress, kRelease, kUnknown };

Event eventOf(const Parameters& parameters) {
  const std::optional<char32_t> type = parameters.fields[1].subs[0];
  if (!type || *type == 1 || *type == 2) {
    return Event::kPress;
  }
  return *type == 3 ? Event::kRelease : Event::kUnknown;
}

// Whether kitty's code is that of a key that makes nothing on its own: Caps
// Lock, Scroll Lock and Num Lock (57358-57360), and left and right Shift,
// Control, Alt, Super, Hyper and Meta, ISO Level 3 and Level 5 Shift
// (57441-57454).
bool isModifierOrLockKey(char32_t code) {
  return (code >= 57358 && code <= 57360) || (code >= 57441 && code <= 57454);
}

// The character of kitty's code for a key of the keypad that makes one: the
// digits (57399-57408), then . / * - + Enter = and the separator, ','. The
// keypad's navigation keys after them are function keys.
std::optional<char32_t> keypadCharacter(char32_t code) {
  constexpr char32_t kKeypad0 = 57399;
  constexpr std::array<char32_t, 18> kCharacters = {
      '0', '1', '2', '3', '4', '5', '6',  '7', '8',
      '9', '.', '/', '*', '-', '+', '\r', '=', ','};
  if (code >= kKeypad0 && code - kKeypad0 < kCharacters.size()) {
    return kCharacters.at(code - kKeypad0);
  }
  return std::nullopt;
}

// Tells `account` of the modifiers parameter `field`, where it holds one.
void tellModifiers(Account* account, const Parameters::Field& field) {
  if (account != nullptr && field.number && readModifiers(field.number)) {
    tell(account, {Rule::kModifiers, 0, *field.number});
  }
}

// The character that kitty's fields give, before Ctrl: the shifted key
// where Shift is held and the terminal sends it; else the key's code (the
// keypad's as its character), a letter a capital with Shift or Caps Lock,
// not both, held. Caps Lock makes a shifted letter small again. Tells
// `account` which.
char32_t kittyCharacter(const Parameters::Field& code, Modifiers modifiers,
                        Account* account) {
  const std::optional<char32_t>& shifted = code.subs[0];
  if (modifiers.shift && shifted) {
    tell(account, {Rule::kShifted, 0, *shifted});
    if (!modifiers.capsLock) {
      return *shifted;
    }
    tell(account, {Rule::kCapsLockSmall, 0, *shifted,
                   static_cast<int>(smallOf(*shifted))});
    return smallOf(*shifted);
  }
  const std::optional<char32_t> keypad = keypadCharacter(*code.number);
  tell(account, {keypad ? Rule::kKeypadCode : Rule::kKeyCode, 0, *code.number,
                 static_cast<int>(keypad.value_or(0))});
  const char32_t own = keypad.value_or(*code.number);
  if (capitalOf(own) != own && (modifiers.shift || modifiers.capsLock)) {
    const Rule rule = modifiers.shift == modifiers.capsLock ? Rule::kBothCancel
                      : modifiers.shift ? Rule::kShiftCapital
                                        : Rule::kCapsLockCapital;
    tell(account, {rule, 0, own, static_cast<int>(capitalOf(own))});
  }
  return modifiers.shift != modifiers.capsLock ? capitalOf(own) : own;
}

// The control code that Ctrl makes of `character` on `keyboard`, or
// nothing; tells `account` which.
std::optional<int> controlWith(char32_t character, Keyboard keyboard,
                               Account* account) {
  const std::optional<int> control = controlCode(character, keyboard);
  tell(account, {control ? Rule::kControl : Rule::kNoControlCode, 0, character,
                 control.value_or(0)});
  return control;
}

// kitty's form, ESC [ code[:shifted[:base]] [; modifiers[:event] [; text]]
// u. Nothing for a modifier or lock key. The text, where there is some, is
// what the key typed, and its value. Else Ctrl makes the character its
// control code, or, where it has none, the base layout key's (the key at
// the same place on a US keyboard: Ctrl with the Russian es on the C key is
// 3). Malformed modifiers, or no code, give 0.
std::optional<int> kittyKey(const Parameters& parameters, Account* account) {
  const auto& [code, modifiersField, text] = parameters.fields;
  const std::optional<Modifiers> modifiers =
      readModifiers(modifiersField.number);
  if (!code.number || !modifiers) {
    tell(account, {Rule::kMalformed});
    return 0;
  }
  if (isModifierOrLockKey(*code.number)) {
    tell(account, {Rule::kModifierOrLockKey, 0, *code.number});
    return std::nullopt;
  }
  tellModifiers(account, modifiersField);
  if (text.number) {
    tell(account, {Rule::kText, 0, *text.number});
    return characterValue(*text.number, account);
  }
  const char32_t character = kittyCharacter(code, *modifiers, account);
  if (modifiers->ctrl) {
    const std::optional<char32_t>& base = code.subs[1];
    if (const std::optional<int> control =
            controlWith(character, Keyboard::kKitty, account)) {
      return *control;
    }
    if (base) {
      tell(account, {Rule::kBaseLayoutKey, 0, *base});
      if (const std::optional<int> control =
              controlWith(*base, Keyboard::kKitty, account)) {
        return *control;
      }
    }
  }
  return characterValue(character, account);
}

// xterm's modifyOtherKeys, ESC [ 27 ; modifiers ; code ~, where the code is
// the character as typed, Shift and Caps Lock already applied; Ctrl makes it
// its control code as xterm's plain keyboard does. Any other sequence with
// final '~' is a function key (ESC [ 15 ~, F5), 0.
int tildeKey(const Parameters& parameters, Account* account) {
  const auto& [first, modifiersField, code] = parameters.fields;
  if (parameters.count != 3 || parameters.subParameters ||
      first.number != char32_t{27}) {
    tellModifiers(account, modifiersField);
    tell(account, {Rule::kFunctionKey});
    return 0;
  }
  const std::optional<Modifiers> modifiers =
      readModifiers(modifiersField.number);
  if (!code.number || !modifiers) {
    tell(account, {Rule::kMalformed});
    return 0;
  }
  tell(account, {Rule::kModifyOtherKeys, 0, *code.number});
  tellModifiers(account, modifiersField);
  if (modifiers->ctrl) {
    if (const std::optional<int> control =
            controlWith(*code.number, Keyboard::kXterm, account)) {
      return *control;
    }
  }
  return characterValue(*code.number, account);
}

}  // namespace

std::optional<int> csiKey(const unsigned char* parameters, std::size_t size,
                          unsigned char finalByte, Account* account) {
  const std::optional<Parameters> read = readParameters(parameters, size);
  if (!read) {
    tell(account, {Rule::kNoNumbers});
    return 0;
  }
  // The event type counts in every form, the legacy ones too (CSI 1;1:3A).
  switch (eventOf(*read)) {
    case Event::kRelease:
      tell(account, {Rule::kRelease});
      return std::nullopt;
    case Event::kUnknown:
      tell(account,
           {Rule::kUnknownEvent, 0, read->fields[1].subs[0].value_or(0)});
      return 0;
    case Event::kPress:
      break;
  }
  switch (finalByte) {
    case 'u':
      return kittyKey(*read, account);
    case '~':
      return tildeKey(*read, account);
    case 'Z':  // Shift+Tab, with or without parameters
      tell(account, {Rule::kShiftTab});
      return '\t';
    default:  // the cursor keys, Home, End, F1-F4 and the rest
      tellModifiers(account, read->fields[1]);
      tell(account, {Rule::kFunctionKey});
      return 0;
  }
}

int ss3Key(unsigned char finalByte, Account* account) {
  // The keypad in application mode sends each key as its character plus
  // 0x40 (Enter ESC O M, '*' ESC O j, '0' ESC O p), except '=', ESC O X.
  // Only Enter, '=' and '*' to '9' are read so; other SS3 keys are function
  // keys (ESC O P, F1).
  if (finalByte == 'M' || (finalByte >= 'j' && finalByte <= 'y')) {
    tell(account, {Rule::kKeypad, finalByte, 0, finalByte - 0x40});
    return finalByte - 0x40;
  }
  if (finalByte == 'X') {
    tell(account, {Rule::kKeypadEquals, finalByte});
    return '=';
  }
  tell(account, {Rule::kSs3FunctionKey, finalByte});
  return 0;
}

}  // namespace terminal
