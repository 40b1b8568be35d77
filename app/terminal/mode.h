// The terminal modes of the key read, as plain values: the mode for the read,
// made from the user's own, and the checks that a change of mode took.
//
// Pure: these functions look at termios values only, never at a terminal, so
// they can be tried with modes shaped as any kernel reports them.

#ifndef APP_TERMINAL_MODE_H
#define APP_TERMINAL_MODE_H

#include <termios.h>

namespace terminal {

// The mode for reading one key: `saved` with line input, echo, signal keys,
// flow control and every input translation switched off, and a read that
// returns each byte as it comes. Everything else is left as it was.
termios keyModeFrom(const termios& saved);

// Whether `now`, as the terminal reports it after the switch, has every
// change that keyModeFrom asks for: the flags it clears are clear, and VMIN
// and VTIME are as it sets them. Bits it does not touch are not looked at.
bool hasKeyMode(const termios& now);

// Whether `now`, as the terminal reports it after the mode was put back, is
// `saved` again: all four flag words and every control character, less the
// state bits a kernel keeps in c_lflag itself (PENDIN, which BSD kernels set
// whenever line input comes back on; FLUSHO; EXTPROC).
bool isRestored(const termios& now, const termios& saved);

}  // namespace terminal

#endif  // APP_TERMINAL_MODE_H
