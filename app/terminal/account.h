// The key decoder's account of its decisions: each rule it applies to the
// bytes of a key, told as it applies it to an Account that the caller hands
// it. The words for them are words.h's.
//
// The decoder stays pure: an account is told, never asked, and changes
// nothing of what the decoder finds. Without one (a null pointer, as the
// demonstration reads its key) the decoder tells nobody, and a decision costs
// it one test of that pointer.

#ifndef APP_TERMINAL_ACCOUNT_H
#define APP_TERMINAL_ACCOUNT_H

#include <cstddef>

namespace terminal {

// The rules that the decoder applies, in the order of its states (First,
// Escape, CSI, SS3, UTF-8), then those of a sequence's meaning. Beside each,
// which fields of a Decision it fills.
enum class Rule {
  // The framing of one key (decoder.h).
  kEscape,           // First: Escape, 1B
  kEscapeAlone,      // Escape: no byte came within the wait
  kIntroducer,       // Escape: `byte` ('[' or 'O') starts a sequence
  kAlt,              // Escape: `byte` starts no sequence: Alt with its key
  kIntroducerAlone,  // no byte came after the introducer `byte`: Alt with it
  kLinuxConsole,     // ESC [ [ and `byte` (0: none came within the wait)
  kCsiEnds,          // CSI: `bytes` its parameters, `byte` its final byte
  kSs3Ends,          // SS3: the same
  kCutShort,         // a sequence of introducer `byte` that stopped coming
  kCutOff,           // a key still open at its 32nd byte
  kLongText,         // a key still open at its 32nd byte, in kitty's text
  // A key that does not start with Escape (utf8.h).
  kAscii,       // First: `byte`, 00-7F, is the key
  kEightBit,    // First: `byte` starts no UTF-8 character
  kLead,        // First: `byte` leads `value` continuations, the first
                // in the range `code` (low byte << 8 | high byte)
  kContinued,   // UTF-8: `byte` is the last continuation, of `code`
  kOutOfRange,  // UTF-8: `byte` is no continuation the lead allows
  kLeadAlone,   // UTF-8: the continuations did not come within the wait
  // What a sequence means (sequence.h).
  kNoNumbers,          // CSI: parameters that are not numbers
  kRelease,            // CSI: event type 3 after the modifiers
  kUnknownEvent,       // CSI: event type `code`, none of kitty's
  kMalformed,          // CSI: no key code, or modifiers that are no mask
  kModifiers,          // CSI: the modifiers parameter `code`, 1 plus a mask
  kModifierOrLockKey,  // CSI u: kitty's code `code` of a key that makes nothing
  kText,               // CSI u: the text `code` that the key typed
  kShifted,            // CSI u: the shifted key `code`, with Shift held
  kCapsLockSmall,      // CSI u: Caps Lock makes the shifted `code` `value`
  kKeypadCode,         // CSI u: kitty's code `code` of the keypad's `value`
  kKeyCode,            // CSI u: the key's own code `code`
  kShiftCapital,       // CSI u: Shift makes the letter `code` `value`
  kCapsLockCapital,    // CSI u: Caps Lock makes the letter `code` `value`
  kBothCancel,         // CSI u: Shift and Caps Lock leave the letter `code`
  kBaseLayoutKey,      // CSI u: the base layout key `code`, for Ctrl
  kModifyOtherKeys,    // CSI 27 ; modifiers ; `code` ~
  kShiftTab,           // CSI Z
  kFunctionKey,        // CSI: a navigation or function key, by elimination
  kKeypad,             // SS3: final byte `byte` less 40 hex, `value`
  kKeypadEquals,       // SS3: X, the keypad's '='
  kSs3FunctionKey,     // SS3: any other final byte, `byte`
  // A character with Ctrl held, and its value (modifiers.h).
  kControl,        // Ctrl makes `code` the control code `value`
  kNoControlCode,  // Ctrl makes no control code of `code`
  kPrivateUse,     // `code` is in a private use area, or past U+10FFFF
  kCharacter,      // `code` gives `value` (character_code.h's Latin-1 rule)
};

// One rule applied. `bytes` points into the decoder's input, and holds only
// for the length of the call that tells of it.
struct Decision {
  Rule rule;
  unsigned char byte = 0;
  char32_t code = 0;
  int value = 0;
  const unsigned char* bytes = nullptr;
  std::size_t size = 0;
};

// What the decoder tells its decisions to, in the order it takes them.
class Account {
 public:
  virtual ~Account() = default;
  virtual void took(const Decision& decision) = 0;
};

// Tells `account` of `decision`, where there is an account.
inline void tell(Account* account, const Decision& decision) {
  if (account != nullptr) {
    account->took(decision);
  }
}

}  // namespace terminal

#endif  // APP_TERMINAL_ACCOUNT_H
