// The terminfo entry of a terminal type, as ncurses' terminfo library reads
// it, held as plain data: its key capabilities (the strings that its keys
// send) and the pair that switches the keypad's transmit mode on and off.
// Everything else the inspector says of terminfo works on this data, never
// on the library, so that any entry can be given to it as plain data.
//
// Built on POSIX systems alone: a Windows console sends its keys as key
// events, which no terminfo entry describes.

#ifndef KEYS_TERMINFO_ENTRY_H
#define KEYS_TERMINFO_ENTRY_H

#include <optional>
#include <string>
#include <vector>

namespace keys::terminfo {

// A string capability: its name ("kcuu1") and its string, the bytes
// themselves ("\x1bOA"), with no padding and no parameters in a key's.
struct Capability {
  std::string name;
  std::string value;
};

struct Entry {
  std::string term;         // the type it was read by: "xterm-256color"
  std::string description;  // the entry's own last name: "xterm with 256
                            // colors"
  // Every key capability that the entry has (a string capability whose
  // name begins with k), the standard ones in the order of term.h's
  // strnames, then the extended ones in the entry's order.
  std::vector<Capability> keys;
  std::optional<std::string> smkx;  // keypad_xmit: the transmit mode on
  std::optional<std::string> rmkx;  // keypad_local: and off
};

// Why no entry was read.
enum class Missing {
  kUnset,       // no type to look up: TERM is not set
  kEmpty,       // TERM is set, to nothing
  kNotFound,    // the database has no entry of that type, or only a
                // generic one (gn), which describes no terminal
  kHardcopy,    // the entry is of a printing terminal (hc)
  kNoDatabase,  // libtinfo found no terminfo database at all
};

struct ReadEntry {
  std::optional<std::string> term;  // the type asked for, if any
  std::optional<Entry> entry;
  Missing missing = Missing::kNotFound;  // for no entry: why
};

// Reads the entry of `term` (--term's NAME, else TERM's value; none where
// TERM is not set), as a program that reads terminfo would: from the
// database that libtinfo searches (TERMINFO, ~/.terminfo, TERMINFO_DIRS,
// the system's). Looks at no terminal and writes nothing. Not thread-safe:
// libtinfo keeps the entry it reads in one global, cur_term, which it
// leaves as it found it, empty.
ReadEntry readEntry(const std::optional<std::string>& term);

// The type whose entry the inspector reads: `named`, --term's NAME, where
// it was given, else TERM's value; none where TERM is not set either.
std::optional<std::string> typeToRead(const std::optional<std::string>& named);

}  // namespace keys::terminfo

#endif  // KEYS_TERMINFO_ENTRY_H
