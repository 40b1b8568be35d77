// The controlling terminal as the reader's source of bytes: opened whatever
// standard input and output are, and read one byte at a time, so that what
// the terminal sent after a key stays unread for whoever reads next.

#ifndef APP_TERMINAL_INCLUDE_TERMINAL_SOURCE_H
#define APP_TERMINAL_INCLUDE_TERMINAL_SOURCE_H

#include <chrono>
#include <optional>
#include <string_view>

#include "terminal/reader.h"

namespace terminal {

// What the terminal is opened for: reading its keys only, or writing to it
// too (a keyboard protocol's requests, guard.h).
enum class Use { kRead, kReadAndWrite };

// Opens the controlling terminal, /dev/tty, for `use`: not as a new
// controlling terminal, closed on exec, and at a descriptor that
// waitForInput can wait on (wait.h). Returns it, the caller's to close, or
// -1 when there is no such terminal.
int openTerminal(Use use);

// Writes all of `text` to `terminal`, taking up a write that a signal
// interrupted or that took only a part. Returns whether all of it went.
// Calls write alone, so a signal handler may call it too.
bool writeToTerminal(int terminal, std::string_view text);

// The terminal open at `terminal` as a ByteSource. A wait or read that a
// signal interrupts is taken up again; an end of input, a hang-up or an
// error is a failure.
class TerminalSource final : public ByteSource {
 public:
  explicit TerminalSource(int terminal) : terminal_(terminal) {}

  NextByte next(std::optional<std::chrono::milliseconds> timeout) override;

 private:
  int terminal_;
};

}  // namespace terminal

#endif  // APP_TERMINAL_INCLUDE_TERMINAL_SOURCE_H
