// Why the bytes of a key are not the string that the terminfo entry has
// for it: the rules, each on the few facts it needs (the key and its
// bytes, the entry's string and its smkx and rmkx, the protocol asked for,
// TMUX and STY, the terminal's own name), as a value.
//
// Pure: nothing here reads the environment or a terminal.

#ifndef KEYS_TERMINFO_DIFFERENCE_H
#define KEYS_TERMINFO_DIFFERENCE_H

#include <optional>
#include <string>
#include <string_view>

#include "entry.h"
#include "keys/protocol.h"
#include "terminal/key.h"

namespace keys::terminfo {

// What the session knows that the entry does not.
struct Circumstances {
  Protocol protocol;    // --protocol's, legacy by default
  bool tmux = false;    // TMUX is set: tmux is in between
  bool screen = false;  // STY is set: screen is
  // The terminal's own name and version, as it answered XTVERSION
  // ("XTerm(379)"), where it answered.
  std::optional<std::string> terminalName;
};

// Why they differ, in the order the rules are tried: a protocol's encoding
// first, as it changes every form; then a mode that the entry's strings
// assume; then Alt; then what stands between the terminal and TERM.
enum class Reason {
  kNone,      // they do not: the bytes are the entry's string, or it has none
  kProtocol,  // the key came in a keyboard protocol's encoding
  kTransmitModeOff,        // the entry's form is the keypad's transmit mode's,
                           // which its smkx switches on and no one has
  kCursorKeysNormal,       // the entry's form is the cursor keys' application
                           // mode's, which its smkx does not switch on
  kCursorKeysApplication,  // the terminal's cursor keys are in application
                           // mode, and the entry's form is the normal one
  kAltSentAsEscape,        // the terminal sent Alt as an Escape before the
                           // key, the entry gives it in the modifiers
  kAltAsEscapeInEntry,     // the entry gives Alt as an Escape, the terminal
                           // sent it in the modifiers
  kMultiplexer,            // tmux or screen is in between, and sends keys on in
                           // its own forms
  kAnotherTerminal,        // the terminal that answered is not the one TERM
                           // names
  kUnexplained,            // none of these
};

struct Difference {
  Reason why = Reason::kNone;
  // What the reason rests on, for its words: the entry's smkx (or rmkx)
  // for the modes, the protocol's name (empty where none was asked for),
  // "tmux" or "screen", the terminal's own name; else empty.
  std::string cited;
};

// Why `bytes`, which `key` was decoded from, are not `form`, the entry's
// string for the key; kNone where they are the same.
Difference differenceOf(std::string_view bytes, std::string_view form,
                        const terminal::Key& key, const Entry& entry,
                        const Circumstances& circumstances);

// What a keypad switch of the entry (smkx or rmkx) sets, from its DEC
// private modes (ESC [ ? 1 h, ESC [ ? 1 l) and its keypad's (ESC =,
// ESC >): true for the application mode, false for the normal (numeric)
// one, none where it leaves it alone.
struct Switches {
  std::optional<bool> cursorKeys;  // DECCKM, mode 1
  std::optional<bool> keypad;      // DECKPAM and DECKPNM
};
Switches switchesOf(std::string_view sequence);

// Whether TERM's type `term` names another terminal than the one whose
// XTVERSION answer is `terminalName`: the name's first word ("XTerm" of
// "XTerm(379)", "tmux" of "tmux 3.3a"), in any case, is none of the words
// between the type's hyphens and dots ("xterm", "256color" of
// "xterm-256color"; "kitty" of "xterm-kitty"), tmux's own types being
// screen's too.
bool namesAnotherTerminal(std::string_view term, std::string_view terminalName);

}  // namespace keys::terminfo

#endif  // KEYS_TERMINFO_DIFFERENCE_H
