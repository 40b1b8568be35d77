// Windows has no terminfo: its console hands a program key events, which
// no entry describes, and there is no database to read one from.

#include "entry.h"

namespace keys::terminfo {

ReadEntry readEntry(const std::optional<std::string>& term) {
  return {term, std::nullopt, Missing::kNoTerminfo};
}

}  // namespace keys::terminfo
