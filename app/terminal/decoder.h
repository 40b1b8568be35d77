// Turns the bytes that a terminal sends for one key press into the key's
// value: the framing of bytes into one key.
//
// Pure: it sees bytes, never a file descriptor. decodeKey looks at the bytes
// read so far and either names the key they make, or says that they are no
// key press, or asks for more. It finds where a key ends: a character
// (utf8.h), Escape alone, Alt with the next key (ESC then the key), or an
// escape sequence, whose meaning is sequence.h's: CSI (ESC [ parameters
// intermediates final, with rxvt's final '$'), the Linux console's ESC [ [
// and one byte, and SS3 (ESC O, parameters, final). Which value each key has
// is the README's key table, replayed by the tests.

#ifndef APP_TERMINAL_DECODER_H
#define APP_TERMINAL_DECODER_H

#include <cstddef>

#include "account.h"
#include "decoded.h"

namespace terminal {

// The most bytes one key may take. A sequence that has not ended by then is
// cut off there and counts as a navigation or function key (0).
inline constexpr std::size_t kMaxKeyLength = 32;

// Requires size >= 1. Looks at bytes[0..size) and returns what they start.
// `noMoreInput` says that no further byte will come (the wait for it ran
// out); then the outcome is never kNeedMore, and Escape with nothing after
// it is Escape alone (27). Any other outcome takes at least one byte and at
// most min(size, kMaxKeyLength), and every byte it takes is one it had to
// look at: a reader that hands it one byte at a time never takes a byte of
// the next key, except where a sequence is broken and the byte that breaks
// it is taken too. Tells `account`, where there is one, each decision it
// takes on the way (account.h); what it finds is the same with it or without.
Decoded decodeKey(const unsigned char* bytes, std::size_t size,
                  bool noMoreInput, Account* account = nullptr);

}  // namespace terminal

#endif  // APP_TERMINAL_DECODER_H
