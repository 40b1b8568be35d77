// Reading one key press from a source of bytes: the wait for each byte, the
// framing of what has come into a key, and its value.

#ifndef APP_TERMINAL_INCLUDE_TERMINAL_READER_H
#define APP_TERMINAL_INCLUDE_TERMINAL_READER_H

#include <chrono>
#include <cstddef>
#include <optional>

#include "terminal/key.h"

namespace terminal {

// How long the reader waits for the next byte of a key that has begun, and
// so how long a lone Escape takes to be told from a sequence's start.
inline constexpr std::chrono::milliseconds kSequenceWait{30};

// What a wait for the next input byte ended with.
struct NextByte {
  enum Outcome { kByte, kSilence, kFailure };
  Outcome outcome;
  unsigned char byte;  // the byte read, for kByte
};

// A supplier of input bytes, one at a time.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Waits for one byte, at most `timeout` or, without one, for as long as it
  // takes. Returns kSilence when the timeout ran out, kFailure when no byte
  // can ever come (the input is gone or broken).
  virtual NextByte next(std::optional<std::chrono::milliseconds> timeout) = 0;
};

// One key as it came: the key framed from its bytes, and how many bytes it
// took from the source. A long key (Form::kLongKey) takes more than the 32
// bytes that bound any other key.
struct Keystroke {
  Key key;
  std::size_t length;
};

// Reads from `source` until its bytes frame a key: waits as long as it
// takes for the first byte, then up to kSequenceWait for each further byte
// that it may need; a long key is read on to its final byte. Returns
// nothing when the source fails first, whatever it had read of a key.
// Takes from the source only the bytes of the key.
std::optional<Keystroke> readKeystroke(ByteSource& source);

// Reads keystrokes from `source` until one is a key press, as the value
// rules (value.h) tell it: what is no key press is taken and the wait for
// the first byte begins again. Returns the key's value, or -1 when the
// source fails. Takes from the source only the bytes of that one key and of
// what came before it.
int readKeyFrom(ByteSource& source);

}  // namespace terminal

#endif  // APP_TERMINAL_INCLUDE_TERMINAL_READER_H
