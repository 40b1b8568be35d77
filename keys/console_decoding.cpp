// A fresh console decoder for each key of a session.

#include "console_decoding.h"

namespace keys {

DecoderPerKey::DecoderPerKey(const console::CharacterSet& characters)
    : characters_(characters) {}

console::Decoded DecoderPerKey::decodeKey(const console::KeyEvent& event) {
  if (!decoder_) {
    decoder_.emplace(characters_);
  }
  const console::Decoded decoded = decoder_->decodeKey(event);
  if (decoded.value) {
    decoder_.reset();  // the key is whole: the next begins afresh
  }
  return decoded;
}

}  // namespace keys
