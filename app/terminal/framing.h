// The framing of one key press: where the bytes that a terminal sends for
// it end, and what they say, as one key (key.h): a character, Escape alone,
// Alt with the next key (ESC then the key), or an escape sequence. What the
// key is worth is value.h's; the reader (reader.h) hands the framing its
// bytes.
//
// Pure: it sees bytes, never a file descriptor. The sequences it frames are
// CSI (ESC [ parameters intermediates final, with rxvt's final '$'), the
// Linux console's ESC [ [ and one byte, and SS3 (ESC O, parameters, final).

#ifndef APP_TERMINAL_FRAMING_H
#define APP_TERMINAL_FRAMING_H

#include <cstddef>

#include "terminal/key.h"

namespace terminal {

// The most bytes one key may take. A sequence that has not ended by then is
// cut there (Form::kTruncated), but for a long key.
inline constexpr std::size_t kMaxKeyLength = 32;

// What frameKey makes of the bytes read so far.
struct Framing {
  enum Outcome {
    kNeedMore,  // more bytes are needed to tell what they are
    kKey,       // a key, of the first `length` bytes
    kLongKey,   // the first kMaxKeyLength bytes, Alt's Escapes if any
                // and a CSI sequence in its third parameter (kitty's
                // text), parameter bytes alone (no intermediate byte),
                // which goes on past them: a long key, whose rest the
                // reader reads (reader.cpp)
  };
  Outcome outcome;
  std::size_t length;  // how many of the bytes it takes, but for kNeedMore
};

// Requires size >= 1 and `key` as a Key is made (Key{}). Looks at
// bytes[0..size), returns what they start, and fills in `key`: for kKey,
// the key; for kLongKey, its form and its Alts, the rest to come.
// `noMoreInput` says that no further byte will come (the wait for it ran
// out); then the outcome is never kNeedMore, and Escape with nothing after
// it is Escape alone. Any other outcome takes at least one byte and at most
// min(size, kMaxKeyLength), and every byte it takes is one it had to look
// at: a reader that hands it one byte at a time never takes a byte of the
// next key, except where a sequence is broken and the byte that breaks it
// is taken too.
Framing frameKey(const unsigned char* bytes, std::size_t size, bool noMoreInput,
                 Key& key);

// Requires size >= 1, bytes[0] other than Escape, and `key` as made. Frames
// the key that bytes[0..size) start with, as frameKey does, by UTF-8's
// leads (utf8.cpp). A byte 00-7F is a key of its own (Form::kByte). A
// well-formed UTF-8 character is one key (kUtf8). A byte 80-FF that does
// not start a well-formed character is a key of that byte, as from an
// 8-bit terminal: kEightBit where it starts none, kBrokenUtf8 at once where
// a byte breaks the character (that byte is taken too), kLeadAlone when
// `noMoreInput` where the rest did not come. Never takes more than the
// character's own bytes.
Framing frameCharacter(const unsigned char* bytes, std::size_t size,
                       bool noMoreInput, Key& key);

// Whether `byte` goes on with a CSI sequence: a parameter or intermediate
// byte, 20-3F, but for '$', which rxvt sends as a final byte (Shift with a
// function key). Any other byte ends it, as its final byte.
bool continuesCsi(unsigned char byte);

}  // namespace terminal

#endif  // APP_TERMINAL_FRAMING_H
