// The words for each of the console decoder's decisions, as the README's
// account of the console uses them: what the key inspector shows.

#ifndef APP_CONSOLE_WORDS_H
#define APP_CONSOLE_WORDS_H

#include <string>

#include "account.h"

namespace console {

// The words for `decision`, as the README's account of the console uses them
// ("a release: no key press").
std::string wordsFor(const Decision& decision);

}  // namespace console

#endif  // APP_CONSOLE_WORDS_H
