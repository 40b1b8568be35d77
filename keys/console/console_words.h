// The inspector's words for a key event that a Windows console delivered:
// each rule by which it was valued, in the order they are taken, as the
// account of the console in docs/windows.md words them.

#ifndef KEYS_CONSOLE_CONSOLE_WORDS_H
#define KEYS_CONSOLE_CONSOLE_WORDS_H

#include <string>
#include <vector>

#include "console/event_value.h"

namespace keys {

// The steps for an event that was valued as `valued`, one for each
// rule ("a release: no key press"). Code points are shown as U+ and four or
// more hex digits.
std::vector<std::string> stepsOf(const console::ValuedEvent& valued);

}  // namespace keys

#endif  // KEYS_CONSOLE_CONSOLE_WORDS_H
