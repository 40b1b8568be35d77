// The usage, --help and the lists of a refusal on the Windows console,
// which has no keyboard protocols to ask for, answers no terminal's queries
// and has no terminfo: what it takes, and what it refuses.

#include "keys/options.h"

namespace keys {

// Neither --probe, nor --term, nor a NAME to choose: legacy is the one
// protocol taken.
const char* usageText() {
  return "usage: queue-demo-keys [--json] [--protocol legacy]\n"
         "       queue-demo-keys -h | --help | --version\n";
}

const char* helpText() {
  return "usage: queue-demo-keys [--json] [--protocol legacy]\n"
         "       queue-demo-keys -h | --help | --version\n"
         "\n"
         "Reads key events from the Windows console until Ctrl+D and shows,\n"
         "for each, the event (down or up, virtual key, scan code, character,\n"
         "control keys, repeat count), each decision of queue-demo's decoder,\n"
         "and the value queue-demo would end with.\n"
         "\n"
         "  --json             one JSON object a line, with the event, steps\n"
         "                     and value (null for what is no key press)\n"
         "  --protocol legacy  the key events as the console sends them, the\n"
         "                     only form it has: other protocols are refused\n"
         "  -h, --help         shows this\n"
         "  --version          shows the version\n"
         "\n"
         "The console answers no terminal's queries, so --probe, which asks\n"
         "them on a POSIX terminal, is refused here. Nor has it terminfo: its\n"
         "key events are no bytes that a terminfo entry describes, so --term,\n"
         "which names the entry to read on a POSIX terminal, is refused too.\n"
         "\n"
         "Exit status: 0 after Ctrl+D; 1 when the console or standard output\n"
         "fails; 2 for a mistake on the command line, --probe, --term or a\n"
         "protocol other than legacy among them; 3 with no console.\n";
}

// As its usage: the options and the one protocol that the console takes.
const char* optionNames() {
  return "--json, --protocol legacy, -h or --help, --version";
}

const char* protocolNames() { return "legacy"; }

}  // namespace keys
