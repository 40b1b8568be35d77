// The queries written, and their answers read, on a POSIX terminal.

#include "terminal_queries.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "keys/output.h"
#include "keys/session.h"
#include "terminal/source.h"

namespace keys {

namespace {

using Clock = std::chrono::steady_clock;

// Whether the program is in `terminal`'s foreground, where a query may go.
// From the background a query would reach the foreground job's terminal,
// and its answer that job; nor would the wait for the answer, in poll, stop
// the program as a read from there does. So it stops itself as that read
// would, by SIGTTIN to its process group, and looks again once it goes on:
// the shell has brought it to the foreground by then, or it is still in
// the background, where SIGTTIN is ignored, blocked or discarded (an
// orphaned group), and its read would fail.
bool inTheForeground(int terminal) {
  const pid_t foreground = tcgetpgrp(terminal);
  if (foreground < 0 || foreground == getpgrp()) {
    return foreground >= 0;
  }
  kill(0, SIGTTIN);
  return tcgetpgrp(terminal) == getpgrp();
}

}  // namespace

Asked askAndRead(int terminal, const std::string& queries,
                 ProbeReader& reader) {
  if (!inTheForeground(terminal)) {
    say("not in the terminal's foreground: no query asked");
    return Asked::kNotAsked;
  }
  reader.queriesWritten();
  if (!terminal::writeToTerminal(terminal, queries)) {
    say(std::string("the queries cannot be written: ") + std::strerror(errno));
    return Asked::kNotWritten;
  }
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(kProbeWaitMilliseconds);
  terminal::TerminalSource source(terminal);
  while (!reader.ended()) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      return Asked::kRead;
    }
    const terminal::NextByte next = source.next(left);
    if (next.outcome == terminal::NextByte::kSilence) {
      return Asked::kRead;
    }
    if (next.outcome == terminal::NextByte::kFailure) {
      say("the terminal went away");
      return Asked::kGone;
    }
    reader.take(next.byte);
  }
  return Asked::kRead;
}

AskedInTurn askInTurn(int terminal, const std::string& then,
                      ProbeReader& reader) {
  const Asked first = askAndRead(terminal, deviceAttributesQuery(), reader);
  if (first == Asked::kNotAsked) {
    return {first, FurtherQueries::kNotInTheForeground};
  }
  const char* term = std::getenv("TERM");
  const FurtherQueries further = furtherQueries(
      reader.answersSoFar().deviceAttributes, term != nullptr ? term : "");
  if (first != Asked::kRead || further != FurtherQueries::kAsked) {
    return {first, further};
  }
  return {askAndRead(terminal, then, reader), further};
}

std::optional<Learned> learnTheMode(const TerminalAsFound& terminal,
                                    const Protocol& protocol,
                                    const std::string& alsoAsked) {
  ProbeReader reader;
  FurtherQueries further = FurtherQueries::kNoAnswer;
  const std::string queries =
      modeQueryFor(protocol) + alsoAsked + deviceAttributesQuery();
  const int ended = inKeyMode(
      terminal, {}, "the queries", [&terminal, &queries, &reader, &further] {
        const AskedInTurn asked = askInTurn(terminal.fd, queries, reader);
        further = asked.further;
        return asked.asked == Asked::kGone ? status::kFailed : status::kEnded;
      });
  if (ended != status::kEnded) {
    return std::nullopt;
  }
  return Learned{reader.finish(), further};
}

}  // namespace keys
