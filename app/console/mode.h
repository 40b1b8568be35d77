// The Windows console input's mode for the key read, as a plain value: the
// mode for the read, made from the user's own.
//
// Pure: the mode's bits are spelled out here as the console API defines them
// (its ENABLE_* input flags), so the rule builds and is tested anywhere; the
// read checks them against the platform's own header.

#ifndef APP_CONSOLE_MODE_H
#define APP_CONSOLE_MODE_H

#include <cstdint>

namespace console {

// The input mode bits that the read switches off.
namespace input_mode {
inline constexpr std::uint32_t kProcessedInput = 0x0001;
inline constexpr std::uint32_t kLineInput = 0x0002;
inline constexpr std::uint32_t kEchoInput = 0x0004;
inline constexpr std::uint32_t kVirtualTerminalInput = 0x0200;
}  // namespace input_mode

// The mode for reading one key: `saved` with line input, echo, input
// processing and virtual terminal input switched off. Every other bit (mouse
// and window input, insert and quick edit modes) is left as it was.
std::uint32_t keyModeFrom(std::uint32_t saved);

}  // namespace console

#endif  // APP_CONSOLE_MODE_H
