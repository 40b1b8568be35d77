// The inspector's words for a key that a terminal sent: each step by which
// its bytes were framed, then the words of the rule that valued it,
// then the other keys that the same bytes are, in the order they take
// them, as HOW-IT-WORKS.md traces keys.

#ifndef KEYS_TERMINAL_TERMINAL_WORDS_H
#define KEYS_TERMINAL_TERMINAL_WORDS_H

#include <string>
#include <vector>

#include "character_set.h"
#include "terminal/key.h"
#include "terminal/value.h"

namespace keys {

// The steps for `key`, framed from `bytes` (all of them, or at least the
// first 32 of a long key), with `valued` its value: the state each framing
// step was taken in, where it has one ("Escape: [ starts CSI"); what the
// rule that valued it makes of the key, written once for each rule
// (terminal::ValueRule); and each other reading of the bytes (readings.h),
// with the terminals that send it and what tells it apart. A byte that is
// no UTF-8 character is said to be the character it is in `set`, where it
// is one. Bytes are shown as their characters where they are printable
// ASCII, else in hex.
std::vector<std::string> stepsOf(const std::vector<unsigned char>& bytes,
                                 const terminal::Key& key,
                                 const terminal::Valued& valued,
                                 const CharacterSet& set = {});

}  // namespace keys

#endif  // KEYS_TERMINAL_TERMINAL_WORDS_H
