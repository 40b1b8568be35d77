// The inspector's words for a key that a terminal sent: each step by which
// the decoder framed its bytes and the value rules gave it its value, in
// the order they take them, as HOW-IT-WORKS.md traces keys.

#ifndef KEYS_TERMINAL_WORDS_H
#define KEYS_TERMINAL_WORDS_H

#include <string>
#include <vector>

#include "terminal/key.h"
#include "terminal/value.h"

namespace keys {

// The steps for `key`, decoded from `bytes` (all of them, or at least the
// first 32 of a long key), with `valued` its value: the state each was
// taken in, where it has one, and what the rule makes of the bytes
// ("Escape: [ starts CSI"). Bytes are shown as their characters where they
// are printable ASCII, else in hex.
std::vector<std::string> stepsOf(const std::vector<unsigned char>& bytes,
                                 const terminal::Key& key,
                                 const terminal::Valued& valued);

}  // namespace keys

#endif  // KEYS_TERMINAL_WORDS_H
