// The inspector's queries on a POSIX terminal, for the session and the probe
// alike: each round written from the foreground only and its answers read
// until DA1's or the wait's end (probe.h), DA1 asked alone before any
// other, and the mode that a protocol changes learned before it is asked
// for.

#ifndef KEYS_TERMINAL_TERMINAL_QUERIES_H
#define KEYS_TERMINAL_TERMINAL_QUERIES_H

#include <optional>
#include <string>

#include "probe.h"
#include "protocol_modes.h"
#include "terminal_start.h"

namespace keys {

// How a round of queries went.
enum class Asked {
  kRead,        // what came was read, answered or not
  kNotAsked,    // from the background, nothing was written, which it said
  kNotWritten,  // the queries could not be written, which it said
  kGone,        // the terminal went away, which it said
};

// Requires the key mode held on `terminal`, and `queries` ending with DA1's.
// Writes them, from the foreground only, and reads every byte that comes
// into `reader` until DA1's answer or kProbeWaitMilliseconds (session.h)
// from the write. In the background it first stops the program, as a read
// there would, and writes nothing if it is still there once it goes on,
// which it says.
Asked askAndRead(int terminal, const std::string& queries, ProbeReader& reader);

// A round of DA1 alone, then, where its answer and TERM allow it
// (furtherQueries), a round of `then`; where DA1 was not asked, from the
// background, FurtherQueries::kNotInTheForeground.
struct AskedInTurn {
  Asked asked;
  FurtherQueries further;
};
AskedInTurn askInTurn(int terminal, const std::string& then,
                      ProbeReader& reader);

// What the terminal said before a protocol was asked for.
struct Learned {
  ProbeAnswers found;  // the answers, and what came that is no answer
  FurtherQueries further;
};

// Requires a protocol other than legacy. In a key mode of its own, with
// nothing asked for, asks in turn where the mode that `protocol` changes
// stands (modeQueryFor), with `alsoAsked` (queries, or nothing) after it.
// Where the mode cannot be changed or put back, or the terminal goes away,
// says why and returns nothing; where the queries cannot be written, goes
// on as if they were not answered.
std::optional<Learned> learnTheMode(const TerminalAsFound& terminal,
                                    const Protocol& protocol,
                                    const std::string& alsoAsked);

}  // namespace keys

#endif  // KEYS_TERMINAL_TERMINAL_QUERIES_H
