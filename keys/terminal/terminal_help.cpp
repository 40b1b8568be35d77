// The usage, --help and the lists of a refusal on a POSIX terminal, where
// every option works.

#include "keys/options.h"

namespace keys {

// Returns a string literal, which lives for the whole run, so the caller must neither free nor
// change it. It ends with a newline, where optionNames and protocolNames end without one.
const char* usageText() {
  return "usage: queue-demo-keys [--json] [--protocol NAME] [--term NAME] "
         "[--probe]\n"
         "       queue-demo-keys -h | --help | --version\n"
         "--protocol NAME: legacy, kitty[=FLAGS], modify-other-keys[=LEVEL], "
         "keypad\n"
         "--term NAME: a terminal type, as TERM names one\n";
}

// The two usage lines are written out again here, not taken from usageText, so an option added or
// renamed has to be changed in both, and in optionNames.
const char* helpText() {
  // Adjacent literals join with nothing between them, so each line needs its own \n, and spaces
  // alone hold the columns. The numbers are plain text, tied to no constant: the 1 s of --probe
  // has to follow kProbeWaitMilliseconds, and the exit statuses what inspect and probe return.
  return "usage: queue-demo-keys [--json] [--protocol NAME] [--term NAME] "
         "[--probe]\n"
         "       queue-demo-keys -h | --help | --version\n"
         "\n"
         "Reads keys from the terminal until Ctrl+D and shows, for each, the\n"
         "bytes the terminal sent, each decision of queue-demo's decoder, the\n"
         "value queue-demo would end with, and what the terminfo entry of\n"
         "TERM's type makes of the bytes: the key capability they are, or the\n"
         "entry's own form of the key and why the two differ. After Ctrl+D,\n"
         "a summary: the keys that the entry names, and those it does not.\n"
         "\n"
         "  --json           one JSON object a line, with bytes, steps and\n"
         "                   value (null for what is no key press)\n"
         "  --protocol NAME  asks the terminal to send its keys in protocol\n"
         "                   NAME during the session, and to stop at its end,\n"
         "                   putting back the mode the terminal said it had;\n"
         "                   says so where the terminal refused it or did not\n"
         "                   confirm it:\n"
         "      legacy                     what the terminal sends unasked\n"
         "      kitty[=FLAGS]              kitty's keyboard protocol, flags\n"
         "                                 0-31 (1 when left out)\n"
         "      modify-other-keys[=LEVEL]  xterm's modifyOtherKeys, level\n"
         "                                 0-2 (2 when left out)\n"
         "      keypad                     the keypad in application mode\n"
         "  --term NAME      looks the keys up in the terminfo entry of the\n"
         "                   terminal type NAME, in place of TERM's\n"
         "  --probe          reads no keys: asks the terminal which keyboard\n"
         "                   protocol and modes it has on, after asking for\n"
         "                   the one --protocol names, if given; waits up to\n"
         "                   1 s for the answers and shows them (with --json,\n"
         "                   as one object), with the terminfo entry's type\n"
         "                   beside the terminal's own name; keys typed\n"
         "                   meanwhile are read and shown, not left for the\n"
         "                   shell\n"
         "  -h, --help       shows this\n"
         "  --version        shows the version\n"
         "\n"
         "Exit status: 0 after Ctrl+D, and after --probe whether the terminal\n"
         "answered or not; 1 when the terminal or standard output fails; 2\n"
         "for a mistake on the command line; 3 with no terminal.\n";
}

// With no newline at its end, the list can stand inside a longer message.
const char* optionNames() {
  return "--json, --protocol NAME, --term NAME, --probe, -h or --help, "
         "--version";
}

// The same four forms, in the same order, as in usageText and helpText: a protocol added or
// renamed needs all three changed. Brackets mark what may be left out: plain kitty means flags 1,
// by the help.
const char* protocolNames() {
  return "legacy, kitty[=FLAGS], modify-other-keys[=LEVEL], keypad";
}

}  // namespace keys
