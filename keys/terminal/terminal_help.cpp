// The usage and --help on a POSIX terminal, where every option works.

#include "keys/options.h"

namespace keys {

const char* usageText() {
  return "usage: queue-demo-keys [--json] [--protocol NAME] [--probe]\n"
         "       queue-demo-keys -h | --help | --version\n"
         "NAME: legacy, kitty[=FLAGS], modify-other-keys[=LEVEL], keypad\n";
}

const char* helpText() {
  return "usage: queue-demo-keys [--json] [--protocol NAME] [--probe]\n"
         "       queue-demo-keys -h | --help | --version\n"
         "\n"
         "Reads keys from the terminal until Ctrl+D and shows, for each, the\n"
         "bytes the terminal sent, each decision of queue-demo's decoder, and\n"
         "the value queue-demo would end with.\n"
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
         "  --probe          reads no keys: asks the terminal which keyboard\n"
         "                   protocol and modes it has on, after asking for\n"
         "                   the one --protocol names, if given; waits up to\n"
         "                   1 s for the answers and shows them (with --json,\n"
         "                   as one object); keys typed meanwhile are read\n"
         "                   and shown, not left for the shell\n"
         "  -h, --help       shows this\n"
         "  --version        shows the version\n"
         "\n"
         "Exit status: 0 after Ctrl+D, and after --probe whether the terminal\n"
         "answered or not; 1 when the terminal or standard output fails; 2\n"
         "for a mistake on the command line; 3 with no terminal.\n";
}

}  // namespace keys
