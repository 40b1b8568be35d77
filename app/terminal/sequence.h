// What a complete escape sequence means as a key press: the CSI forms
// (kitty's keyboard protocol, xterm's modifyOtherKeys, Shift+Tab, the
// navigation and function keys) and the SS3 forms (the keypad in application
// mode, the function keys). The framing, which finds where a sequence ends,
// is the decoder's.

#ifndef APP_TERMINAL_SEQUENCE_H
#define APP_TERMINAL_SEQUENCE_H

#include <cstddef>
#include <optional>

#include "account.h"

namespace terminal {

// The key of ESC [ parameters finalByte, where `parameters` are the
// parameter and intermediate bytes, bytes[0..size). Nothing for what is no
// key press: a release, or the press of a modifier or lock key on its own.
// A sequence of any other meaning is a navigation or function key, 0.
// Tells `account`, where there is one, of each decision.
std::optional<int> csiKey(const unsigned char* parameters, std::size_t size,
                          unsigned char finalByte, Account* account = nullptr);

// The key of ESC O parameters finalByte; its parameters do not change it.
// Tells `account`, where there is one, of the decision.
int ss3Key(unsigned char finalByte, Account* account = nullptr);

}  // namespace terminal

#endif  // APP_TERMINAL_SEQUENCE_H
