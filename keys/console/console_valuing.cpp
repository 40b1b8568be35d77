// A fresh console valuer for each key of a session.

#include "console_valuing.h"

namespace keys {

ValuerPerKey::ValuerPerKey(const console::CharacterSet& characters)
    : characters_(characters) {}

console::ValuedEvent ValuerPerKey::valueOf(const console::KeyEvent& event) {
  if (!valuer_) {
    valuer_.emplace(characters_);
  }
  const console::ValuedEvent valued = valuer_->valueOf(event);
  if (valued.value) {
    valuer_.reset();  // the key is whole: the next begins afresh
  }
  return valued;
}

}  // namespace keys
