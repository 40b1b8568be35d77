// The words for each of the decoder's decisions, as HOW-IT-WORKS.md uses
// them: what the key inspector shows, and what the page's trace table is
// held to.

#ifndef APP_TERMINAL_WORDS_H
#define APP_TERMINAL_WORDS_H

#include <string>
#include <vector>

#include "account.h"

namespace terminal {

// The words for `decision`: the state it was taken in, where it has one, and
// what the rule makes of the bytes ("Escape: [ starts CSI"). Bytes are shown
// as their characters where they are printable ASCII, else in hex.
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

}  // namespace terminal

#endif  // APP_TERMINAL_WORDS_H
