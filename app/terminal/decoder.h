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
#include <optional>

#include "account.h"
#include "decoded.h"

namespace terminal {

// The most bytes one key may take. A sequence that has not ended by then is
// cut off there and counts as a navigation or function key (0).
inline constexpr std::size_t kMaxKeyLength = 32;

// Requires size >= 1. Looks at bytes[0..size) and returns what they start.
// A CSI sequence still open at kMaxKeyLength bytes is cut off there as a
// navigation or function key (0), except in the text of kitty's form (its
// third parameter), which may run longer: then the outcome is kLongKey, and
// finishLongKey tells the key once its final byte has come.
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

// Whether `byte`, after the bytes of a kLongKey, goes on with its sequence:
// a parameter or intermediate byte, which nothing is decided from.
bool continuesLongKey(unsigned char byte);

// Requires `start` to be the kMaxKeyLength bytes that decodeKey found to be
// a kLongKey, and `finalByte` the first byte after them that does not
// continue the sequence. The key of the whole sequence: its value, or
// nothing for what is no key press, as decodeKey gives it for the sequence
// of `start`'s parameters, less a number that the bound cut short, and
// `finalByte`. So kitty's text gives its first code point. Tells
// `account`, where there is one, each decision it takes on the way.
std::optional<int> finishLongKey(const unsigned char* start,
                                 unsigned char finalByte,
                                 Account* account = nullptr);

}  // namespace terminal

#endif  // APP_TERMINAL_DECODER_H
