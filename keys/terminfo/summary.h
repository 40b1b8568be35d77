// The session's keys as a terminfo entry sees them, after Ctrl+D: those
// whose bytes the entry names, those it does not, with its own form beside
// them, and what a program that looks keys up in it would make of them.
//
// Pure: gathered report by report from what the entry made of each
// (finding.h), then put in words and in JSON.

#ifndef KEYS_TERMINFO_SUMMARY_H
#define KEYS_TERMINFO_SUMMARY_H

#include <string>
#include <utility>
#include <vector>

#include "finding.h"

namespace keys::terminfo {

class Summary {
 public:
  struct Key {
    std::string name;  // the key's name, as its report gives it
    std::vector<unsigned char> bytes;
    Finding finding;
  };

  explicit Summary(std::string term) : term_(std::move(term)) {}

  // Adds the key named `name`, which came as `bytes`, of which the entry
  // made `finding`. A key that is none of the entry's and that it names no
  // capability for (a letter) is left out; so is one with the same name
  // and bytes as a key added before.
  void add(const std::string& name, const std::vector<unsigned char>& bytes,
           const Finding& finding);

  const std::string& term() const { return term_; }
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::string term_;
  std::vector<Key> keys_;
};

// The plain summary, every line ended by '\n': a head line, a line for each
// key, and a sentence on what a program that looks keys up in the entry
// (and writes its smkx, as ncurses does in keypad mode) knows of them:
//
//   terminfo summary for xterm-256color: 1 of 3 keys named
//     F5: kf5
//     Up: ESC [ A, where the entry's kcuu1 is ESC O A (the keypad's
//       transmit mode is off)
//     Ctrl+Up: ESC [ 1 ; 5 A, and the entry has no kUP5
//   A program that looks keys up in xterm-256color's entry knows F5, and
//   Up once it has written smkx, as ncurses does in keypad mode; Ctrl+Up
//   it does not know, and takes its bytes for characters or other keys.
std::string summaryWords(const Summary& summary);

// One line: {"summary":{"term":TYPE,"named":[KEY...],"not_named":[KEY...]}},
// each KEY {"key":NAME,"bytes":[...],"notation":TEXT, and the fields of
// its report's "terminfo" after "term"}.
std::string summaryJson(const Summary& summary);

}  // namespace keys::terminfo

#endif  // KEYS_TERMINFO_SUMMARY_H
