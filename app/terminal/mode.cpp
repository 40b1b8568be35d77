// The key read's terminal mode and the checks on it.

#include "mode.h"

#include <algorithm>
#include <iterator>

namespace terminal {

namespace {

// The local flags switched off for the read.
constexpr tcflag_t kClearedLocal =
    ICANON     // keys come one at a time, with no wait for Enter
    | ECHO     // the key is not shown
    | ISIG     // Ctrl+C, Ctrl+\ and Ctrl+Z come as keys, not signals
    | IEXTEN;  // Ctrl+V and Ctrl+O come as keys

// The input flags switched off for the read.
constexpr tcflag_t kClearedInput =
    IXON       // Ctrl+S and Ctrl+Q come as keys, not flow control
    | ICRNL    // Enter comes as 13, not turned into 10
    | INLCR    // Ctrl+J comes as 10, not turned into 13
    | IGNCR    // Enter is not dropped
    | ISTRIP;  // all eight bits of a byte come through

constexpr cc_t kMinimum = 1;  // a read returns as soon as one byte is there
constexpr cc_t kTime = 0;     // and waits for it as long as it takes

// State that a kernel sets in c_lflag by itself: not part of a mode that a
// program sets.
constexpr tcflag_t kKernelState = PENDIN | FLUSHO | EXTPROC;

}  // namespace

termios keyModeFrom(const termios& saved) {
  termios mode = saved;
  mode.c_lflag &= ~kClearedLocal;
  mode.c_iflag &= ~kClearedInput;
  mode.c_cc[VMIN] = kMinimum;
  mode.c_cc[VTIME] = kTime;
  return mode;
}

bool hasKeyMode(const termios& now) {
  return (now.c_lflag & kClearedLocal) == 0 &&
         (now.c_iflag & kClearedInput) == 0 && now.c_cc[VMIN] == kMinimum &&
         now.c_cc[VTIME] == kTime;
}

bool isRestored(const termios& now, const termios& saved) {
  return now.c_iflag == saved.c_iflag && now.c_oflag == saved.c_oflag &&
         now.c_cflag == saved.c_cflag &&
         (now.c_lflag & ~kKernelState) == (saved.c_lflag & ~kKernelState) &&
         std::equal(std::begin(now.c_cc), std::end(now.c_cc),
                    std::begin(saved.c_cc));
}

}  // namespace terminal
