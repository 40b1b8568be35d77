// The inspector's --probe on a POSIX terminal: DA1 asked alone, in the
// demonstration's key mode under its guard, then the other queries where
// the terminal reads queries, every byte that comes back read until the
// answers end or the wait does (terminal_queries.h).
//
// The terminal is opened and the key mode held as terminal_start.h does it.
// Standard output takes the report once the mode is left.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "output.h"
#include "probe.h"
#include "session.h"
#include "terminal_queries.h"
#include "terminal_start.h"

namespace keys {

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
  FurtherQueries further = FurtherQueries::kNoAnswer;
  const int ended = inKeyMode(
      *terminal, sequencesFor(options.protocol), "the queries",
      [&terminal, &reader, &further] {
        const AskedInTurn turn =
            askInTurn(terminal->fd, probeQueries(), reader);
        further = turn.further;
        return turn.asked == Asked::kRead ? status::kEnded : status::kFailed;
      });
  close(terminal->fd);
  if (ended != status::kEnded) {
    return status::kFailed;
  }
  const ProbeAnswers answers = reader.finish();
  const std::string waited =
      std::to_string(kProbeWaitMilliseconds / 1000) + " s";
  if (!writeOut(options.json ? probeJson(answers)
                             : probeReport(answers, further, waited))) {
    say(std::string("standard output: ") + std::strerror(errno));
    return status::kFailed;
  }
  return status::kEnded;
}

}  // namespace keys
