// The key read's console input mode.

#include "mode.h"

namespace console {

namespace {

// The input mode bits switched off for the read.
constexpr std::uint32_t kCleared =
    input_mode::kLineInput                // keys come one at a time
    | input_mode::kEchoInput              // the key is not shown
    | input_mode::kProcessedInput         // Ctrl+C comes as 3
    | input_mode::kVirtualTerminalInput;  // keys come as key events

}  // namespace

std::uint32_t keyModeFrom(std::uint32_t saved) { return saved & ~kCleared; }

}  // namespace console
