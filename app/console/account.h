// The console key decoder's account of its decisions: each rule it applies
// to a key event, told as it applies it to an Account that the caller hands
// it, The words for them are words.h's.
//
// The decoder stays pure: an account is told, never asked, and changes
// nothing of what the decoder finds. Without one (a null pointer, as the
// demonstration reads its key) the decoder tells nobody, and a decision costs
// it one test of that pointer.

#ifndef APP_CONSOLE_ACCOUNT_H
#define APP_CONSOLE_ACCOUNT_H

namespace console {

// The rules that the decoder applies to an event, and which fields of a
// Decision each fills.
enum class Rule {
  // Events that do not end the wait.
  kRelease,         // a key going up
  kAltNumpadDigit,  // a keypad digit typed while Alt alone is held
  kNoCharacter,     // a key without a character, no navigation or function
                    // key: a modifier, lock, dead, OEM or media key
  kHighSurrogate,   // `code`, the first half of a surrogate pair
  // Events that end it.
  kAltRelease,     // Alt going up with the character `code`, of Alt+Numpad
  kNavigationKey,  // a navigation or function key without a character
  kBrokenPair,     // a first half of a pair followed by no second half
  kLoneLow,        // `code`, a second half with no first half before it
  kPair,           // the pair makes the code point `code`
  kCharacter,      // `code` gives `value` in the console's character set
};

struct Decision {
  Rule rule;
  char32_t code = 0;
  int value = 0;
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

}  // namespace console

#endif  // APP_CONSOLE_ACCOUNT_H
