// What a complete escape sequence says of its key: the CSI forms (kitty's
// keyboard protocol, xterm's modifyOtherKeys, Shift+Tab, the cursor,
// editing and function keys) and the SS3 forms (the keypad in application
// mode, the function keys). Where a sequence ends is the framing's
// (framing.h); the key's value, value.h's.

#ifndef APP_TERMINAL_SEQUENCE_H
#define APP_TERMINAL_SEQUENCE_H

#include <cstddef>

#include "terminal/key.h"

namespace terminal {

// Each fills in `key`, which holds none of a sequence's fields yet.

// The key of ESC [ parameters finalByte, where `parameters` are the
// parameter and intermediate bytes, bytes[0..size). Its form is kCsi.
void readCsiKey(const unsigned char* parameters, std::size_t size,
                unsigned char finalByte, Key& key);

// The key of ESC O parameters finalByte; its parameters do not change it.
// Its form is kSs3.
void readSs3Key(std::size_t parametersSize, unsigned char finalByte, Key& key);

}  // namespace terminal

#endif  // APP_TERMINAL_SEQUENCE_H
