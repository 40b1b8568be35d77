// The words for each of the console decoder's decisions, as the README's
// account of the console uses them: what the key inspector shows.

#ifndef APP_CONSOLE_WORDS_H
#define APP_CONSOLE_WORDS_H

#include <string>
#include <vector>

#include "account.h"

namespace console {

// The words for `decision`, as the README's account of the console uses them
// ("a release: no key press").
std::string wordsFor(const Decision& decision);

// An account that keeps the words of each decision it is told of, in the
// order it is told them.
class KeptWords final : public Account {
 public:
  void took(const Decision& decision) override {
    words.push_back(wordsFor(decision));
  }
  std::vector<std::string> words;
};

}  // namespace console

#endif  // APP_CONSOLE_WORDS_H
