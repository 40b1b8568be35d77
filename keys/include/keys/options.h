// The inspector's command line, read into plain values.
//
//   queue-demo-keys [--json] [--protocol NAME] [--term NAME] [--probe]
//   queue-demo-keys -h | --help | --version
//
// --protocol's NAME is legacy, kitty[=FLAGS], modify-other-keys[=LEVEL] or
// keypad; --term's is a terminal type, as TERM names one.

#ifndef KEYS_INCLUDE_KEYS_OPTIONS_H
#define KEYS_INCLUDE_KEYS_OPTIONS_H

#include <optional>
#include <string>
#include <vector>

#include "keys/protocol.h"

namespace keys {

struct Options {
  enum Action { kInspect, kHelp, kVersion };
  Action action = kInspect;
  bool json = false;   // one JSON object a line, in place of the plain report
  bool probe = false;  // the terminal asked what it supports, and no keys
  Protocol protocol;
  // --term's NAME: the terminal type whose terminfo entry is read in place
  // of TERM's.
  std::optional<std::string> term;
};

// What the command line says, or why it cannot be read.
struct ReadOptions {
  std::optional<Options> options;
  std::string error;  // for none: what is wrong, and what is allowed
};

// Reads `arguments` (the program's, its name left out). --protocol and
// --term take their NAME as the next argument or after '='; where one
// comes twice, the last counts. -h is --help. --help and --version, wherever
// they are, are the action, the first of them that comes; the rest must still
// be right. A refusal names what would have been taken: this platform's
// options and protocols' names (optionNames, protocolNames), or the range of
// a protocol's setting.
ReadOptions readOptions(const std::vector<std::string>& arguments);

// The usage lines, shown after a mistake on the command line, and the whole
// of --help: each says what this platform's build takes, one version for a
// POSIX terminal (terminal_help.cpp), one for the Windows console
// (console_help.cpp), chosen by the build. The help begins with the usage's
// two lines; no line of either is wider than 80 columns.
const char* usageText();
const char* helpText();

// What a refusal lists, as the usage does, beside it: the options that this
// platform's build takes ("--json, --protocol NAME, ..."), and the names of
// the protocols it takes ("legacy, kitty[=FLAGS], ...").
const char* optionNames();
const char* protocolNames();

}  // namespace keys

#endif  // KEYS_INCLUDE_KEYS_OPTIONS_H
