// What the key decoder makes of the bytes read so far: a key press, no key
// press, or a call for more bytes. Shared by the decoder's parts.

#ifndef APP_TERMINAL_DECODED_H
#define APP_TERMINAL_DECODED_H

#include <cstddef>

namespace terminal {

struct Decoded {
  enum Outcome {
    kNeedMore,  // more bytes are needed to tell what they are
    kKey,       // a key press, of `value`
    kNoKey,     // no key press (a release, a modifier key alone): the wait
                // goes on after these bytes
    kLongKey,   // the first kMaxKeyLength bytes of a key whose sequence goes
                // on past them, in the text of kitty's form: its further
                // bytes up to its final byte are its own too
  };
  Outcome outcome;
  int value;           // the key's value, for kKey
  std::size_t length;  // how many of the bytes it takes, but for kNeedMore

  static constexpr Decoded needMore() { return {kNeedMore, 0, 0}; }
  static constexpr Decoded key(int value, std::size_t length) {
    return {kKey, value, length};
  }
  static constexpr Decoded noKey(std::size_t length) {
    return {kNoKey, 0, length};
  }
};

}  // namespace terminal

#endif  // APP_TERMINAL_DECODED_H
