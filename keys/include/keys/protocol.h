// The keyboard protocols that the inspector can ask a terminal for, as the
// command line names them. What asks a terminal for each, and what its
// answers say, is the terminal backend's (terminal/protocol_modes.h); a
// Windows console takes the legacy one alone.

#ifndef KEYS_INCLUDE_KEYS_PROTOCOL_H
#define KEYS_INCLUDE_KEYS_PROTOCOL_H

#include <string>

namespace keys {

struct Protocol {
  enum Kind {
    kLegacy,           // what the terminal sends unasked
    kKitty,            // kitty's keyboard protocol, with `setting` its flags
    kModifyOtherKeys,  // xterm's modifyOtherKeys, with `setting` its level
    kKeypad,           // the application keypad
  };
  Kind kind = kLegacy;
  int setting = 0;
};

// The highest of kitty's flags and of modifyOtherKeys' levels, and what each
// is when left out.
inline constexpr int kKittyFlagsAll = 31;
inline constexpr int kKittyFlagsLeftOut = 1;
inline constexpr int kModifyOtherKeysHighest = 2;
inline constexpr int kModifyOtherKeysLeftOut = 2;

// The protocol as --protocol names it: "legacy", "kitty=1",
// "modify-other-keys=2", "keypad".
std::string nameOf(const Protocol& protocol);

}  // namespace keys

#endif  // KEYS_INCLUDE_KEYS_PROTOCOL_H
