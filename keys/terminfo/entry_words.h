// The inspector's words on the terminfo entry it read, or on why it read
// none: for the session's opening line on standard error and the JSON
// object that comes before the first report, and for --probe's line and
// field beside the terminal's own name.

#ifndef KEYS_TERMINFO_ENTRY_WORDS_H
#define KEYS_TERMINFO_ENTRY_WORDS_H

#include <optional>
#include <string>

#include "entry.h"

namespace keys::terminfo {

// "Terminfo: xterm-256color", the entry's type; where there is no entry,
// why, and that the reports name no key capability: "No terminfo entry, as
// TERM is not set; the reports name no key capability". A sentence of its
// own, after "Ctrl+D ends.", with no full stop and no line end. (The
// entry's own description, which may change from one release of the
// database to the next, is the JSON's alone.)
std::string entryWords(const ReadEntry& read);

// One line: {"terminfo":{"term":TYPE,"found":true,"description":TEXT,
// "why":null}}, or with no entry {"terminfo":{"term":TYPE|null,"found":
// false,"description":null,"why":WHY}}, WHY one of "unset", "empty",
// "not_found", "hardcopy", "no_database".
std::string entryJson(const ReadEntry& read);

// For --probe, beside `terminalName`, the terminal's own name as it
// answered XTVERSION, where it did: "xterm-256color", and where the type
// names another terminal than that (namesAnotherTerminal), ", a type that
// names another terminal than kitty(0.26.5)"; with no entry, "none, as
// TERM is not set". No line end.
std::string probeEntryWords(const ReadEntry& read,
                            const std::optional<std::string>& terminalName);

// The same as the JSON value of --probe's "terminfo": entryJson's object,
// with "another_terminal" true or false, or null where the terminal did
// not answer its name or no entry was read.
std::string probeEntryJson(const ReadEntry& read,
                           const std::optional<std::string>& terminalName);

}  // namespace keys::terminfo

#endif  // KEYS_TERMINFO_ENTRY_WORDS_H
