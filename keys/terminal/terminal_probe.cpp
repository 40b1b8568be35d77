// The inspector's --probe on a POSIX terminal: DA1 asked alone, in the
// demonstration's key mode under its guard, then the other queries where
// the terminal reads queries, every byte that comes back read until the
// answers end or the wait does (terminal_queries.h). Under a protocol, the
// mode it changes is learned first, in a key mode of its own, so that its
// undo puts that mode back.
//
// Beside the terminal's own name, the report gives the terminfo entry of
// TERM's type (or --term's), and whether that type names another terminal.
//
// The terminal is opened and the key mode held as terminal_start.h does it.
// Standard output takes the report once the mode is left.

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "entry.h"
#include "entry_words.h"
#include "keys/output.h"
#include "keys/session.h"
#include "probe.h"
#include "terminal_queries.h"
#include "terminal_start.h"

namespace keys {

namespace {

// The answers under the protocol, with what the terminal said before it:
// DA1's answer where none came since, and the bytes that were no answer,
// first.
ProbeAnswers withWhatCameBefore(ProbeAnswers answers,
                                const ProbeAnswers& before) {
  if (!answers.deviceAttributes) {
    answers.deviceAttributes = before.deviceAttributes;
  }
  answers.other.insert(answers.other.begin(), before.other.begin(),
                       before.other.end());
  return answers;
}

}  // namespace

int probe(const Options& options) {
  int failure = status::kFailed;
  const std::optional<TerminalAsFound> terminal =
      startOnTheTerminal("no terminal to ask", failure);
  if (!terminal) {
    return failure;
  }
  if (isatty(STDERR_FILENO) == 1) {
    std::fprintf(stderr,
                 "queue-demo-keys: asking the terminal what it supports "
                 "(protocol %s).\n",
                 nameOf(options.protocol).c_str());
  }
  const Protocol& protocol = options.protocol;
  std::optional<Learned> learned;
  if (protocol.kind != Protocol::kLegacy) {
    learned = learnTheMode(*terminal, protocol, "");
    if (!learned) {
      close(terminal->fd);
      return status::kFailed;
    }
  }
  ProbeReader reader;
  FurtherQueries further =
      learned ? learned->further : FurtherQueries::kNoAnswer;
  const int ended = inKeyMode(
      *terminal,
      sequencesFor(protocol, learned ? learned->found : ProbeAnswers{}),
      "the queries", [&terminal, &reader, &learned, &further] {
        Asked asked = Asked::kRead;
        if (!learned) {
          const AskedInTurn turn =
              askInTurn(terminal->fd, probeQueries(), reader);
          asked = turn.asked;
          further = turn.further;
        } else if (further == FurtherQueries::kAsked) {
          asked = askAndRead(terminal->fd, probeQueries(), reader);
        }
        return asked == Asked::kNotWritten || asked == Asked::kGone
                   ? status::kFailed
                   : status::kEnded;
      });
  close(terminal->fd);
  if (ended != status::kEnded) {
    return status::kFailed;
  }
  const ProbeAnswers answers =
      learned ? withWhatCameBefore(reader.finish(), learned->found)
              : reader.finish();
  const std::string waited =
      std::to_string(kProbeWaitMilliseconds / 1000) + " s";
  const terminfo::ReadEntry read =
      terminfo::readEntry(terminfo::typeToRead(options.term));
  const std::string report =
      options.json
          ? probeJson(answers, terminfo::probeEntryJson(read, answers.terminal))
          : probeReport(answers, further, waited,
                        terminfo::probeEntryWords(read, answers.terminal));
  return writeOutOrSay(report) ? status::kEnded : status::kFailed;
}

}  // namespace keys
