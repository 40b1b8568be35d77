// Whether the system's terminfo database is ncurses' own, as Debian's
// ncurses-base and ncurses-term lay it out, for the end-to-end tests that
// hold the inspector's words to the entries of real terminal types.
//
// Those tests spell the entries' strings as `infocmp -1x` shows them on
// Debian 12 and 13. Elsewhere a type may be missing, or its entry older or
// another: macOS keeps ncurses 5.7's database, in directories named by a
// letter's code in hex, and FreeBSD's base system a termcap file, which
// has no extended names such as kUP5. There those tests are skipped.

#ifndef TESTS_SUPPORT_NCURSES_BASE_H
#define TESTS_SUPPORT_NCURSES_BASE_H

#include <filesystem>
#include <string>
#include <vector>

// The first of `types` that has no entry in a directory of its first
// letter under one of the folders where Debian and its kin keep terminfo;
// empty where each has one.
inline std::string missingFromNcursesBase(
    const std::vector<std::string>& types) {
  for (const std::string& type : types) {
    bool found = false;
    for (const char* folder :
         {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
      found = found || std::filesystem::exists(std::string(folder) + "/" +
                                               type.substr(0, 1) + "/" + type);
    }
    if (!found) {
      return type;
    }
  }
  return "";
}

#endif  // TESTS_SUPPORT_NCURSES_BASE_H
