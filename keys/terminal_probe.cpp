// The inspector's --probe on a POSIX terminal: the queries written in the
// demonstration's key mode, under its guard, and every byte that comes back
// read until the answers end or the wait does.
//
// The terminal is opened and the key mode held as terminal_start.h does it.
// Standard output takes the report once the mode is left.

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "output.h"
#include "probe.h"
#include "session.h"
#include "terminal/source.h"
#include "terminal_start.h"

namespace keys {

namespace {

using Clock = std::chrono::steady_clock;

// Writes the queries, then reads the answers into `reader` until they end
// or the wait from the write runs out. Whether the terminal could be
// written and read.
bool askAndRead(int terminal, ProbeReader& reader) {
  if (!terminal::writeToTerminal(terminal, probeQueries())) {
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
  int failure = status::kFailed;
  const std::optional<OpenedTerminal> terminal =
      openTheTerminal("no terminal to ask", failure);
  if (!terminal) {
    return failure;
  }
  if (isatty(STDERR_FILENO) == 1) {
    std::fprintf(stderr,
                 "queue-demo-keys: asking the terminal what it supports "
                 "(protocol %s).\n",
                 nameOf(options.protocol).c_str());
  }
  ProbeReader reader;
  const int ended = inKeyMode(*terminal, sequencesFor(options.protocol),
                              "the queries", [&terminal, &reader] {
                                return askAndRead(terminal->fd, reader)
                                           ? status::kEnded
                                           : status::kFailed;
                              });
  close(terminal->fd);
  if (ended != status::kEnded) {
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
