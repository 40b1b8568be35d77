// The inspector's queries on a POSIX terminal: each round written from the
// foreground only and its answers read until DA1's or the wait's end
// (probe.h), DA1 asked alone before any other.

#ifndef KEYS_TERMINAL_QUERIES_H
#define KEYS_TERMINAL_QUERIES_H

#include <string>

#include "probe.h"

namespace keys {

// How a round of queries went.
enum class Asked {
  kRead,        // what came was read, answered or not; or, from the
                // background, nothing was written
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
// (furtherQueries), a round of `then`.
struct AskedInTurn {
  Asked asked;
  FurtherQueries further;
};
AskedInTurn askInTurn(int terminal, const std::string& then,
                      ProbeReader& reader);

}  // namespace keys

#endif  // KEYS_TERMINAL_QUERIES_H
