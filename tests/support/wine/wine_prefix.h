// Running the Windows build's programs under Wine from the Linux tests.

#ifndef TESTS_WINE_PREFIX_H
#define TESTS_WINE_PREFIX_H

#include <string>

// Sets the environment of a process that is about to run Wine: the tests'
// own prefix, no debug messages, no offer to install Mono or Gecko, and no
// display, so that the keyboard layout is Wine's own US one.
void quietWine();

// Makes the tests' Wine prefix, which the first run would otherwise make and
// tell of on the terminal. Returns an empty string when it is ready, else
// what went wrong.
std::string makeWinePrefix();

// `path`, an absolute Linux path, as Wine's programs name it (Z: is /).
std::string windowsPath(const std::string& path);

#endif  // TESTS_WINE_PREFIX_H
