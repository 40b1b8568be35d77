// The inspector's --probe on a POSIX terminal: the queries written in the
// demonstration's key mode, under its guard, and every byte that comes back
// read until the answers end or the wait does.
//
// The terminal is /dev/tty, opened for writing too, for the queries and for
// the protocol's ask and undo. Standard output takes the report once the
// mode is left; SIGPIPE is ignored, as in the session of keys.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "output.h"
#include "probe.h"
#include "session.h"
#include "terminal/guard.h"
#include "terminal/source.h"

namespace keys {

namespace {

using Clock = std::chrono::steady_clock;

// Runs `inKeyMode` with the terminal open at `terminal`, of mode `saved`, in
// the key mode with `sequences` asked for, and leaves the mode after it.
// Returns whether all of it went: the mode entered, `inKeyMode`, and the
// mode put back. This is the only use of the guard here.
bool underGuard(int terminal, const termios& saved,
                const ProtocolSequences& sequences,
                const std::function<bool()>& inKeyMode) {
  terminal::ModeGuard guard(terminal, saved, {sequences.ask, sequences.undo});
  bool went = false;
  if (guard.enter()) {
    went = inKeyMode();
  } else {
    say("the terminal's mode cannot be changed for the queries");
  }
  if (!guard.leave()) {
    say("the terminal's mode could not be put back");
    went = false;
  }
  return went;
}

// Writes all of `text` to the terminal; whether it went.
bool writeAll(int terminal, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t wrote =
        write(terminal, text.data() + written, text.size() - written);
    if (wrote < 0 && errno == EINTR) {
      continue;
    }
    if (wrote <= 0) {
      return false;
    }
    written += static_cast<std::size_t>(wrote);
  }
  return true;
}

// Writes the queries, then reads the answers into `reader` until they end
// or the wait from the write runs out. Whether the terminal could be
// written and read.
bool askAndRead(int terminal, ProbeReader& reader) {
  if (!writeAll(terminal, probeQueries())) {
    say(std::string("the queries cannot be written: ") + std::strerror(errno));
    return false;
  }
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(kProbeWaitMilliseconds);
  terminal::TerminalSource source(terminal);
  while (!reader.ended()) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      return true;
    }
    const terminal::NextByte next = source.next(left);
    if (next.outcome == terminal::NextByte::kSilence) {
      return true;
    }
    if (next.outcome == terminal::NextByte::kFailure) {
      say("the terminal went away");
      return false;
    }
    reader.take(next.byte);
  }
  return true;
}

}  // namespace

int probe(const Options& options) {
  std::signal(SIGPIPE, SIG_IGN);
  if (fcntl(STDOUT_FILENO, F_GETFD) < 0) {
    say("standard output is closed");
    return status::kFailed;
  }
  const int terminal = terminal::openTerminal(terminal::Use::kReadAndWrite);
  termios saved{};
  if (terminal < 0 || tcgetattr(terminal, &saved) != 0) {
    say(std::string("no terminal to ask: ") + std::strerror(errno));
    if (terminal >= 0) {
      close(terminal);
    }
    return status::kNoTerminal;
  }
  if (isatty(STDERR_FILENO) == 1) {
    std::fprintf(stderr,
                 "queue-demo-keys: asking the terminal what it supports "
                 "(protocol %s).\n",
                 nameOf(options.protocol).c_str());
  }
  ProbeReader reader;
  const bool went =
      underGuard(terminal, saved, sequencesFor(options.protocol),
                 [terminal, &reader] { return askAndRead(terminal, reader); });
  close(terminal);
  if (!went) {
    return status::kFailed;
  }
  const ProbeAnswers answers = reader.finish();
  const std::string waited =
      std::to_string(kProbeWaitMilliseconds / 1000) + " s";
  if (!writeOut(options.json ? probeJson(answers)
                             : probeReport(answers, waited))) {
    say(std::string("standard output: ") + std::strerror(errno));
    return status::kFailed;
  }
  return status::kEnded;
}

}  // namespace keys
