// Starting on the terminal, and the key mode around a use of it.

#include "terminal_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "keys/output.h"
#include "keys/session.h"
#include "terminal/guard.h"
#include "terminal/source.h"

namespace keys {

// Brackets a use of the terminal: the first function gives an open descriptor with the mode read
// from it, and the second hands both to a guard that holds the key mode while the caller's
// function runs. The descriptor stays open through both, so the caller closes it, and only after
// the second has returned.
std::optional<TerminalAsFound> startOnTheTerminal(const std::string& noTerminal,
                                                  int& failure) {
  std::signal(SIGPIPE, SIG_IGN);
  if (fcntl(STDOUT_FILENO, F_GETFD) < 0) {
    say("standard output is closed");
    failure = status::kFailed;
    return std::nullopt;
  }
  TerminalAsFound opened{terminal::openTerminal(terminal::Use::kReadAndWrite),
                         {}};
  if (opened.fd < 0 || tcgetattr(opened.fd, &opened.saved) != 0) {
    // errno is read before the close below, which could change it.
    say(noTerminal + ": " + std::strerror(errno));
    if (opened.fd >= 0) {
      close(opened.fd);
    }
    failure = status::kNoTerminal;
    return std::nullopt;
  }
  return opened;
}

int inKeyMode(const TerminalAsFound& terminal,
              const ProtocolSequences& sequences, const std::string& purpose,
              const std::function<int()>& run) {
  terminal::ModeGuard guard(terminal.fd, terminal.saved,
                            {sequences.ask, sequences.undo});
  int ended = status::kFailed;
  if (guard.enter()) {
    ended = run();
  } else {
    say("the terminal's mode cannot be changed for " + purpose);
  }
  // Leaving is tried even where entering failed, and a failed leave replaces whatever status `run`
  // gave.
  if (!guard.leave()) {
    say("the terminal's mode could not be put back");
    ended = status::kFailed;
  }
  return ended;
}

}  // namespace keys
