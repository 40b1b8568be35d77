// An entry read through ncurses' terminfo library, libtinfo: setupterm()
// finds and loads it, tigetstr() gives each string, and what the library
// holds is copied out at once into plain data.

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "entry.h"

// Last, as their manual includes them: term.h defines a macro for every
// capability's long name (lines, columns, tab, bell...), so nothing after
// it may use such a name.
#include <curses.h>
#include <term.h>

namespace keys::terminfo {

namespace {

// A string capability's value, none where the entry lacks it or cancels it
// (tigetstr's 0), or where `name` is no string capability ((char*)-1).
std::optional<std::string> stringOf(std::string name) {
  // A writable name: ncurses 5.7's term.h (macOS's) declares char*, not const.
  const char* value = tigetstr(name.data());
  // NOLINTNEXTLINE: tigetstr's own mark of a name that is no string's
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
    return std::nullopt;
  }
  return std::string(value);
}

// setupterm() of `type`, with the descriptor -1 and `error` to set.
bool setUp(std::string type, int& error) {
  // A writable type: ncurses 5.7's term.h (macOS's) declares char*.
  return setupterm(type.data(), -1, &error) == OK;
}

// Whether the entry just loaded is a printing terminal's (hc).
bool isHardcopy() {
  std::string name = "hc";  // writable, as for tigetstr above
  return tigetflag(name.data()) > 0;
}

void addIfKey(const char* name, Entry& entry) {
  if (name == nullptr || name[0] != 'k') {
    return;
  }
  if (std::optional<std::string> value = stringOf(name)) {
    entry.keys.push_back({name, std::move(*value)});
  }
}

// The entry that setupterm() has just loaded. The standard names are
// term.h's strnames, which ends with a null. libtinfo has no call that
// lists an entry's extended names (kUP5, kDC3...): they are in the
// TERMTYPE that term.h declares for read-only use, the booleans' first,
// then the numbers', then the strings'.
Entry loaded(const std::string& term) {
  Entry entry;
  entry.term = term;
  const std::string_view names = ttytype;  // "xterm-256color|xterm with..."
  const std::size_t bar = names.rfind('|');
  entry.description =
      std::string(bar == std::string_view::npos ? "" : names.substr(bar + 1));
  for (std::size_t i = 0; strnames[i] != nullptr; ++i) {
    addIfKey(strnames[i], entry);
  }
  const TERMTYPE& type = cur_term->type;
  const std::size_t firstString = type.ext_Booleans + type.ext_Numbers;
  for (std::size_t i = 0; i < type.ext_Strings; ++i) {
    addIfKey(type.ext_Names[firstString + i], entry);
  }
  entry.smkx = stringOf("smkx");
  entry.rmkx = stringOf("rmkx");
  return entry;
}

}  // namespace

ReadEntry readEntry(const std::optional<std::string>& term) {
  if (!term) {
    return {term, std::nullopt, Missing::kUnset};
  }
  if (term->empty()) {
    return {term, std::nullopt, Missing::kEmpty};
  }
  // The descriptor -1, so that setupterm asks no terminal for its size or
  // its modes: only the database is read. With an error code to set, it
  // writes nothing and does not end the program.
  TERMINAL* const before = cur_term;
  int error = 0;
  const bool set = setUp(*term, error);
  ReadEntry read{term, std::nullopt, Missing::kNotFound};
  if (set) {
    read.entry = loaded(*term);
  } else if (error == -1) {
    read.missing = Missing::kNoDatabase;
  } else if (error == 1 && cur_term != before && isHardcopy()) {
    read.missing = Missing::kHardcopy;
  }
  // A hardcopy entry is refused but left loaded; whatever was loaded goes.
  if (cur_term != before) {
    del_curterm(cur_term);
    set_curterm(before);
  }
  return read;
}

std::optional<std::string> typeToRead(const std::optional<std::string>& named) {
  const char* term = std::getenv("TERM");
  if (named || term == nullptr) {
    return named;
  }
  return std::string(term);
}

}  // namespace keys::terminfo
