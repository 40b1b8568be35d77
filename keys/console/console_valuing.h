// The console's key events of an inspector session, valued as the
// demonstration values its one key: each key by a valuer of its own.
//
// A console::EventValuer carries what it saw from one event to the next:
// keypad digits typed under the Alt held, the first half of a pair. Within
// a key that is what decides it; across keys it is wrong, since queue-demo
// reads one key and its next run starts afresh. With Alt held, Alt+KP 1
// and then a: the a ends the key, and Alt's release after it carries the a
// again (Wine's console puts the last key's character on the next
// release); one valuer would take it for Alt+Numpad's and end a second
// key, which queue-demo, run for it alone, waits through.

#ifndef KEYS_CONSOLE_CONSOLE_VALUING_H
#define KEYS_CONSOLE_CONSOLE_VALUING_H

#include <optional>

#include "console/event_value.h"
#include "console/key_event.h"

namespace keys {

class ValuerPerKey {
 public:
  // `characters` must outlive it.
  explicit ValuerPerKey(const console::CharacterSet& characters);

  // Takes the session's next event, and returns what a fresh valuer makes
  // of it and of the key's events before it: the events since the last
  // that ended a key, or since the session's start.
  console::ValuedEvent valueOf(const console::KeyEvent& event);

 private:
  const console::CharacterSet& characters_;
  std::optional<console::EventValuer> valuer_;  // the key's, once begun
};

}  // namespace keys

#endif  // KEYS_CONSOLE_CONSOLE_VALUING_H
