// The keyboard protocols that the inspector can ask a terminal for, and the
// sequences that ask for each and undo it.

#ifndef KEYS_PROTOCOL_H
#define KEYS_PROTOCOL_H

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

struct ProtocolSequences {
  std::string ask;   // written once the key mode is on
  std::string undo;  // written before it goes off
};

// kitty's push of `setting` as its flags (CSI > flags u) and its pop (CSI <
// u); modifyOtherKeys at `setting` (CSI > 4 ; level m) and at 0, its default
// (CSI > 4 ; 0 m); the application keypad (ESC =) and the numeric one, the
// default (ESC >); nothing for the legacy encoding.
ProtocolSequences sequencesFor(const Protocol& protocol);

// The protocol as --protocol names it: "legacy", "kitty=1",
// "modify-other-keys=2", "keypad".
std::string nameOf(const Protocol& protocol);

}  // namespace keys

#endif  // KEYS_PROTOCOL_H
