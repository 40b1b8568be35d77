// The inspector's sessions: keys read from the console keyboard until
// Ctrl+D, each reported on standard output as it comes; or the terminal
// asked what it supports.
//
// Each function has two versions, chosen by the build: terminal_session.cpp
// and terminal_probe.cpp work on a POSIX terminal with app/terminal/'s
// reader and guard, console_session.cpp on the Windows console with
// app/console/'s.

#ifndef KEYS_INCLUDE_KEYS_SESSION_H
#define KEYS_INCLUDE_KEYS_SESSION_H

#include "keys/options.h"

namespace keys {

// How the inspector ends.
namespace status {
inline constexpr int kEnded = 0;       // at Ctrl+D, the terminal as found
inline constexpr int kFailed = 1;      // the terminal, or standard output,
                                       // failed; the terminal as found where
                                       // it is still there
inline constexpr int kMistake = 2;     // a mistake on the command line
inline constexpr int kNoTerminal = 3;  // no terminal to read keys from
}  // namespace status

// The value of Ctrl+D, in any form a terminal or console sends it.
inline constexpr int kCtrlD = 4;

// Reads keys from the controlling terminal (on Windows, the console), never
// from standard input, in the demonstration's key mode, under its guard,
// with options.protocol asked for, until a key of Ctrl+D's value. With a
// protocol other than legacy, first asks the terminal where the mode it
// changes stands, so that its undo puts that back, and once it is asked
// for, whether it is in force; says where it is refused or not confirmed,
// or the mode was not told, on standard error, and with options.json, as
// an object on standard output first. Writes a report of each key press
// and of what is no key press (report.h), plain or in JSON as options.json
// says, to standard output, each flushed as it is written; what was typed
// while the answers came is reported first. With a protocol other than
// legacy, goes on reading and reporting what comes within the wait for a
// key's next byte after Ctrl+D, until nothing more comes within it, then
// undoes the protocol; with legacy, what comes after Ctrl+D stays for the
// next program, and nothing is written to the terminal. Says on standard
// error why it ends, where that is not Ctrl+D.
// Requires options.action to be kInspect, with no options.probe. Returns
// the status.
int inspect(const Options& options);

// The length of each wait for the answers to a round of queries, from the
// queries' write.
inline constexpr int kProbeWaitMilliseconds = 1000;

// Asks the controlling terminal the queries of probe.h, in the key mode,
// under its guard, with options.protocol asked for (the mode it changes
// learned first, as inspect learns it): DA1 alone, then, where the terminal
// may be sent them (furtherQueries), the others, each round read until
// DA1's answer or kProbeWaitMilliseconds, whichever is first; then leaves
// the mode and writes what the terminal answered (probe.h's report, plain
// or in JSON as options.json says) to standard output. What came that is
// no answer is read all the same, and shown. Status 0 whatever the
// terminal answered, nothing too. A Windows console answers no such
// queries: there, the command line's mistake.
// Requires options.action to be kInspect, with options.probe.
int probe(const Options& options);

}  // namespace keys

#endif  // KEYS_INCLUDE_KEYS_SESSION_H
