// Reading one key press from a source of bytes: the wait for each byte, and
// the decoder run over what has come.

#ifndef APP_TERMINAL_READER_H
#define APP_TERMINAL_READER_H

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "account.h"
#include "decoded.h"
#include "decoder.h"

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

// What the decoder found in the bytes read: a key press or what is no key
// press, and those bytes.
struct Find {
  Decoded decoded;  // kKey or kNoKey
  std::array<unsigned char, kMaxKeyLength> bytes;
  std::size_t size;  // of `bytes`, decoded.length
  // The bytes of a long key (Decoded::kLongKey) past its first
  // kMaxKeyLength, to its final byte; none for any other key.
  std::vector<unsigned char> further;
};

// Reads from `source` until decodeKey finds a key press or what is no key
// press: waits as long as it takes for the first byte, then up to
// kSequenceWait for each further byte that it may need; a long key is read
// on to its final byte, and finishLongKey tells what it is. Tells
// `account`, where there is one, the decisions of the decoder's look that
// found it, and of the long key's end. Returns nothing when the source
// fails first. Takes from the source only the bytes of what it finds.
std::optional<Find> readFind(ByteSource& source, Account* account = nullptr);

// Reads one key press from `source` with readFind: what is no key press is
// taken and the wait for the first byte begins again. Returns the key's
// value, or -1 when the source fails. Takes from the source only the bytes
// of that one key and of what came before it.
int readKeyFrom(ByteSource& source);

}  // namespace terminal

#endif  // APP_TERMINAL_READER_H
