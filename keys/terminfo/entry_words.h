// The inspector's words on the terminfo entry it read, or on why it read
// none: for the session's opening line on standard error, and as the JSON
// object that comes before the first report.

#ifndef KEYS_TERMINFO_ENTRY_WORDS_H
#define KEYS_TERMINFO_ENTRY_WORDS_H

#include <string>

#include "entry.h"

namespace keys::terminfo {

// "terminfo: xterm-256color (xterm with 256 colors)"; where there is no
// entry, why, and that the reports name no key capability: "no terminfo
// entry, as TERM is not set; the reports name no key capability". No
// line end.
std::string entryWords(const ReadEntry& read);

// One line: {"terminfo":{"term":TYPE,"found":true,"description":TEXT,
// "why":null}}, or with no entry {"terminfo":{"term":TYPE|null,"found":
// false,"description":null,"why":WHY}}, WHY one of "unset", "empty",
// "not_found", "hardcopy", "no_database".
std::string entryJson(const ReadEntry& read);

}  // namespace keys::terminfo

#endif  // KEYS_TERMINFO_ENTRY_WORDS_H
