// What a terminfo entry makes of the bytes of one key: the key capability
// whose string they are, if any; the entry's own capability for the key,
// from the table of key_capabilities.h, with its string; and why the two
// differ, where they do.
//
// Pure: the entry is plain data (entry.h).

#ifndef KEYS_TERMINFO_FINDING_H
#define KEYS_TERMINFO_FINDING_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "difference.h"
#include "entry.h"
#include "terminal/key.h"

namespace keys::terminfo {

struct Finding {
  std::string term;                       // the entry's type
  std::optional<std::string> capability;  // the key capability whose string
                                          // the bytes are
  // The entry's capability for the key: the one the bytes are, where it is
  // the key's; else the first of the key's names that the entry has; else,
  // where it has none of them, the first of them. None for a key that
  // terminfo names no capability for.
  std::optional<std::string> keyCapability;
  std::optional<std::string> keyString;  // its string, none where the entry
                                         // lacks it
  Difference difference;  // why the bytes are not keyString, where no key
                          // capability is those bytes
};

// The key capability of `entry` named `name`; null where it has none.
const Capability* capabilityNamed(const Entry& entry, std::string_view name);

// The key capability of `entry` whose string is `bytes`, exactly: the first
// in the entry's order; null where none is. Only key capabilities are
// looked at, never an output one, though xterm's cuu1 is ESC [ A too.
const Capability* capabilityWithString(const Entry& entry,
                                       std::string_view bytes);

// What `entry` makes of `bytes` (all of a keystroke's, as they came), which
// were decoded into `key`.
Finding findingOf(const Entry& entry, const terminal::Key& key,
                  const std::vector<unsigned char>& bytes,
                  const Circumstances& circumstances);

}  // namespace keys::terminfo

#endif  // KEYS_TERMINFO_FINDING_H
