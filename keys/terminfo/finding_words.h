// The inspector's words on what a terminfo entry makes of one key, for its
// report: a line of the plain report, and the JSON object of the report's
// "terminfo".

#ifndef KEYS_TERMINFO_FINDING_WORDS_H
#define KEYS_TERMINFO_FINDING_WORDS_H

#include <string>
#include <string_view>

#include "difference.h"
#include "finding.h"

namespace keys::terminfo {

// The line, with no line end; empty for a key that the entry names no
// capability for and whose bytes are none (a letter):
//   terminfo: kcuu1 in xterm-256color
//   terminfo: no key capability in xterm-256color; its kcuu1 is ESC O A,
//     the form of the keypad's transmit mode, ...
//   terminfo: no key capability in xterm-256color, which has no kUP5
std::string findingWords(const Finding& finding);

// {"term":TYPE,"capability":NAME|null,"entry":{"capability":NAME,"bytes":
// [...]|null,"notation":TEXT|null}|null,"why":WHY|null}: the capability
// the bytes are; the entry's own for the key, with its string as bytes and
// in escape notation (null where the entry lacks it), null for a key with
// none; why the bytes are not that string (reasonCode), null where they
// are or it has none.
std::string findingJson(const Finding& finding);

// The same object's fields after "term", with no braces, for the summary's
// keys: "capability":...,"entry":...,"why":...
std::string findingFields(const Finding& finding);

// Why they differ: its code in JSON ("transmit_mode_off"), a few words for
// the summary ("the keypad's transmit mode is off"), and the words at
// length, with what the reason rests on, for the entry of type `term`.
const char* reasonCode(Reason why);
const char* reasonInBrief(Reason why);
std::string reasonWords(const Difference& difference, const std::string& term);

}  // namespace keys::terminfo

#endif  // KEYS_TERMINFO_FINDING_WORDS_H
