// The words for each of the decoder's decisions.

#include "words.h"

#include <array>
#include <cstdio>
#include <utility>

#include "reader.h"

namespace terminal {

namespace {

// `digits` is a minimum width, passed to `%0*X` as its star argument: 0xA with 2 gives "0A", and a
// larger number keeps all its digits. A 32-bit number needs at most 8, so the buffer holds it and
// its ending zero as long as `digits` stays below 16.
std::string hex(unsigned int number, int digits) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%0*X", digits, number);
  return text.data();
}

// The range starts after the space, so a space byte is shown as "20" and can't be mistaken for the
// gap between two bytes. The parameter is wider than a byte because character() passes whole code
// points.
bool isPrintable(unsigned int byte) { return byte >= 0x21 && byte <= 0x7E; }

// A byte as its character where it is printable ASCII, else in hex.
std::string shown(unsigned char byte) {
  return isPrintable(byte) ? std::string(1, static_cast<char>(byte))
                           : hex(byte, 2);
}

// Parameter bytes as they came ("1;5"); where one is not printable, each
// byte shown apart ("1 20 q").
std::string shown(const unsigned char* bytes, std::size_t size) {
  // One unprintable byte changes how all of them are joined, so the whole run is checked before
  // any text is built.
  bool printable = true;
  for (std::size_t i = 0; i < size; ++i) {
    printable = printable && isPrintable(bytes[i]);
  }
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    // With 31 20 71 hex the second byte fails the check, so each byte after the first gets a space
    // before it. With 31 3B 35 none does, and they run together. No bytes at all give an empty
    // string.
    text += (printable || i == 0 ? "" : " ") + shown(bytes[i]);
  }
  return text;
}

// In decimal: char32_t promotes to an unsigned integer here, so 'a' gives "97" and not the letter.
std::string number(char32_t code) { return std::to_string(code); }

std::string unicode(char32_t code) {
  // Four digits at least, as code points are usually written: U+00E9, but U+1F600 with five.
  return "U+" + hex(static_cast<unsigned int>(code), 4);
}

// A character by the name a key gives it, its own where it is printable
// ASCII, else its code point.
std::string character(char32_t code) {
  // The space and the control codes named here all fail isPrintable, so without their own cases
  // they would come out as code points such as U+001B.
  switch (code) {
    case '\b':
    case 0x7F:
      return "Backspace";
    case '\t':
      return "Tab";
    case '\r':
      return "Enter";
    case 0x1B:
      return "Escape";
    case ' ':
      return "space";
    default:
      return isPrintable(code) ? std::string(1, static_cast<char>(code))
                               : unicode(code);
  }
}

// The modifier keys of a mask, as kitty's keyboard protocol numbers them.
std::string modifierNames(unsigned int mask) {
  // The order is the bit order: the name at index n belongs to bit 1 << n, so an entry can't be
  // moved or left out. Mask 5 has bits 0 and 2 and gives "Shift+Ctrl".
  static constexpr std::array<const char*, 8> kNames = {
      "Shift", "Alt",  "Ctrl",      "Super",
      "Hyper", "Meta", "Caps Lock", "Num Lock"};
  std::string names;
  for (std::size_t bit = 0; bit < kNames.size(); ++bit) {
    if ((mask & (1U << bit)) != 0) {
      names += (names.empty() ? "" : "+") + std::string(kNames.at(bit));
    }
  }
  // Bits from 256 up have no name but are still told of: 0x101 gives "Shift and others", 0x100
  // alone "others".
  if (mask >= (1U << kNames.size())) {
    names += names.empty() ? "others" : " and others";
  }
  return names.empty() ? "none" : names;
}

// kitty's names for the codes of the keys that make nothing on their own.
std::string modifierOrLockKey(char32_t code) {
  static constexpr std::pair<char32_t, const char*> kKeys[] = {
      {57358, "Caps Lock"},         {57359, "Scroll Lock"},
      {57360, "Num Lock"},          {57441, "left Shift"},
      {57442, "left Ctrl"},         {57443, "left Alt"},
      {57444, "left Super"},        {57445, "left Hyper"},
      {57446, "left Meta"},         {57447, "right Shift"},
      {57448, "right Ctrl"},        {57449, "right Alt"},
      {57450, "right Super"},       {57451, "right Hyper"},
      {57452, "right Meta"},        {57453, "ISO Level 3 Shift"},
      {57454, "ISO Level 5 Shift"},
  };
  for (const auto& [key, name] : kKeys) {
    if (key == code) {
      return name;
    }
  }
  // A code missing from the table still gets words that fit its kind, so the caller needs no
  // check.
  return "a modifier or lock key";
}

// The state that a sequence's introducer starts.
std::string stateOf(unsigned char introducer) {
  // Anything but '[' counts as SS3, so callers must pass the introducer itself, not a later byte
  // of the sequence.
  return introducer == '[' ? "CSI" : "SS3";
}

std::string withinTheWait() {
  return "nothing within " + std::to_string(kSequenceWait.count()) + " ms";
}

}  // namespace

// What `byte`, `code` and `value` hold depends on the rule, so each case reads them in its own
// way. The switch has no default, which lets a compiler warn of a rule that has no case.
std::string wordsFor(const Decision& decision) {
  const Decision& d = decision;
  switch (d.rule) {
    case Rule::kEscape:
      return "First: " + shown(d.byte) + " is Escape";
    case Rule::kEscapeAlone:
      return "Escape: " + withinTheWait() + ": Escape alone";
    case Rule::kIntroducer:
      return "Escape: " + shown(d.byte) + " starts " + stateOf(d.byte);
    case Rule::kAlt:
      return "Escape: " + shown(d.byte) +
             ": Alt with the key it starts, read again from First";
    // `byte` is the introducer here and serves twice, for the state and for the key pressed with
    // Alt: '[' gives "CSI: " at the start and "Alt+[" at the end.
    case Rule::kIntroducerAlone:
      return stateOf(d.byte) + ": " + withinTheWait() + ": Alt+" +
             shown(d.byte);
    case Rule::kLinuxConsole:
      // A `byte` of 0 means that none followed the second '['. With 'A' the words start "CSI: [
      // and A", with 0 "CSI: [, then nothing within".
      return "CSI: [" +
             (d.byte != 0 ? " and " + shown(d.byte)
                          : ", then " + withinTheWait()) +
             ": the Linux console's F1-F5, 0";
    case Rule::kCsiEnds:
    case Rule::kSs3Ends:
      // With parameters 1;5 and the byte 'A' this gives "CSI: parameters 1;5, A ends it"; with a
      // `size` of 0 the parameters are left out.
      return std::string(d.rule == Rule::kCsiEnds ? "CSI: " : "SS3: ") +
             (d.size != 0 ? "parameters " + shown(d.bytes, d.size) + ", "
                          : "") +
             shown(d.byte) + " ends it";
    case Rule::kCutShort:
      return stateOf(d.byte) + ": " + withinTheWait() + ": cut short, 0";
    case Rule::kCutOff:
      return "its 32nd byte ends the key: cut off, 0";
    case Rule::kLongText:
      return "its 32nd byte is in kitty's text: the key goes on to its final "
             "byte";
    case Rule::kAscii:
      return "First: " + shown(d.byte) + " is ASCII: the key is that byte";
    case Rule::kEightBit:
      return "First: " + shown(d.byte) +
             " starts no UTF-8 character: the byte, signed";
    case Rule::kLead: {
      // For this rule `code` is no character but two packed bytes, the bounds of the first
      // continuation: 0xA0BF unpacks to A0 and BF.
      const auto low = static_cast<unsigned char>(d.code >> 8U);
      const auto high = static_cast<unsigned char>(d.code & 0xFFU);
      std::string words = "First: " + shown(d.byte) + " leads UTF-8 with " +
                          std::to_string(d.value) +
                          (d.value == 1 ? " continuation" : " continuations");
      // 80-BF is the range of every ordinary UTF-8 continuation, so the bounds are worth words
      // only where the lead narrows them.
      if (low != 0x80 || high != 0xBF) {
        words += ", the first in " + hex(low, 2) + "-" + hex(high, 2);
      }
      return words;
    }
    case Rule::kContinued:
      return "UTF-8: " + shown(d.byte) + " ends " + unicode(d.code);
    case Rule::kOutOfRange:
      return "UTF-8: " + shown(d.byte) +
             " is out of range: the lead is the key, signed";
    case Rule::kLeadAlone:
      return "UTF-8: " + withinTheWait() + ": the lead is the key, signed";
    case Rule::kNoNumbers:
      return "parameters that are not numbers: 0";
    case Rule::kRelease:
      return "event type 3: a release, no key press";
    case Rule::kUnknownEvent:
      return "event type " + number(d.code) + ": none of kitty's, 0";
    case Rule::kMalformed:
      return "no key code, or modifiers that are no mask: 0";
    case Rule::kModifiers:
      // The parameter is the mask plus one: 5 is mask 4, "Ctrl", and 1 is mask 0, "none". It must
      // be at least 1, since 0 less one would wrap round to every bit set.
      return "modifiers " + number(d.code) + ": " +
             modifierNames(static_cast<unsigned int>(d.code - 1));
    case Rule::kModifierOrLockKey:
      return number(d.code) + " is " + modifierOrLockKey(d.code) +
             " alone: no key press";
    case Rule::kText:
      return number(d.code) + " is the text it typed: " + character(d.code);
    case Rule::kShifted:
      return "Shift held: the shifted key " + number(d.code) + ", " +
             character(d.code);
    case Rule::kCapsLockSmall:
      // In this case and the other pairs like it, `code` is the character before the change and
      // `value` the one after: 'A' and 'a' give "makes the shifted A a".
      return "Caps Lock makes the shifted " + character(d.code) + " " +
             character(static_cast<char32_t>(d.value));
    case Rule::kShiftCapital:
      return "Shift makes " + character(d.code) + " " +
             character(static_cast<char32_t>(d.value));
    case Rule::kCapsLockCapital:
      return "Caps Lock makes " + character(d.code) + " " +
             character(static_cast<char32_t>(d.value));
    case Rule::kBothCancel:
      return "Shift and Caps Lock together leave " + character(d.code);
    case Rule::kBaseLayoutKey:
      return number(d.code) + " is the base layout key, " + character(d.code);
    case Rule::kKeypadCode:
      // `code` is the key's number and `value` the character it stands for, so only the second
      // goes through character().
      return number(d.code) + " is the keypad's " +
             character(static_cast<char32_t>(d.value));
    case Rule::kKeyCode:
      return number(d.code) + " is " + character(d.code);
    case Rule::kModifyOtherKeys:
      return "modifyOtherKeys: " + number(d.code) + " is " + character(d.code);
    case Rule::kShiftTab:
      return "Z is Shift+Tab: Tab";
    case Rule::kFunctionKey:
      return "a navigation or function key: 0";
    case Rule::kKeypad:
      // The subtraction is already in `value`; for 'k', 6B hex less 40 is 2B, so the words end in
      // "+".
      return shown(d.byte) + " less 40 hex is the keypad's " +
             character(static_cast<char32_t>(d.value));
    case Rule::kKeypadEquals:
      return "X is the keypad's =";
    case Rule::kSs3FunctionKey:
      return shown(d.byte) + " is a function key: 0";
    case Rule::kPrivateUse:
      // One rule covers two ranges, told apart by the last code point of Unicode, 10FFFF.
      return unicode(d.code) + (d.code > 0x10FFFF
                                    ? " is past U+10FFFF: 0"
                                    : " is private use, a function key's: 0");
    case Rule::kControl:
      // `value` is a control code and is printed as a number, because character() would name some
      // of them as keys: 9 would read "Tab".
      return "Ctrl makes " + character(d.code) + " " + std::to_string(d.value);
    case Rule::kNoControlCode:
      return "Ctrl makes no control code of " + character(d.code);
    case Rule::kCharacter:
      // Latin-1 and Unicode agree up to FF, so U+00E9 keeps its number, while U+20AC has no
      // Latin-1 code.
      return unicode(d.code) + (d.code <= 0xFF
                                    ? " is up to U+00FF: its Latin-1 code"
                                    : " is past U+00FF: ?");
  }
  // Reached only with a rule that no case above handles.
  return "?";
}

}  // namespace terminal
