// What the inspector asks a terminal for each keyboard protocol: the
// sequences that ask for it and undo it, the query for the mode it changes,
// and what the terminal's answers say of it, before the ask and after.
//
// Pure, as probe.h is: the answers come as ProbeAnswers, read from any
// terminal.

#ifndef KEYS_TERMINAL_PROTOCOL_MODES_H
#define KEYS_TERMINAL_PROTOCOL_MODES_H

#include <string>

#include "keys/protocol.h"
#include "probe.h"

namespace keys {

// The query for where the mode that `protocol` changes stands, one of
// probe.h's: kitty's flags (CSI ? u), modifyOtherKeys' level (XTQMODKEYS,
// CSI ? 4 m), the keypad's mode (DECRQM, CSI ? 66 $ p); nothing for the
// legacy encoding, which changes none.
std::string modeQueryFor(const Protocol& protocol);

struct ProtocolSequences {
  std::string ask;   // written once the key mode is on
  std::string undo;  // written before it goes off
};

// The sequences of `protocol`, its undo putting back the mode as `found`
// (the answers to modeQueryFor before the ask) says it stood:
//   - kitty's push of `setting` as its flags (CSI > flags u), and its pop
//     (CSI < u), which leaves the terminal's own stack of flags as it was,
//     whatever was found;
//   - modifyOtherKeys at `setting` (CSI > 4 ; level m), and at the level
//     found; with none found, at the terminal's initial setting (CSI > 4 m,
//     which xterm takes as its modifyOtherKeys resource, seen in xterm 379);
//   - the application keypad (ESC =), and the mode found: ESC = where it
//     was application, else ESC >, the numeric keypad, which is where
//     terminals start;
//   - nothing for the legacy encoding.
ProtocolSequences sequencesFor(const Protocol& protocol,
                               const ProbeAnswers& found);

// Whether `found` says where the mode stood that the undo puts back: for
// modifyOtherKeys and the keypad, whether the terminal answered; for kitty
// and the legacy encoding, true, as nothing needs finding.
bool modeFound(const Protocol& protocol, const ProbeAnswers& found);

// What the terminal's answers to modeQueryFor, once `protocol` was asked
// for, say of it.
enum class Grant {
  kInForce,      // the answer is what was asked
  kRefused,      // the answer is another flags or level: not in force
  kUnconfirmed,  // no answer came, or none that tells
};

// In force where `after` has kitty's flags or modifyOtherKeys' level as
// asked, or the keypad in application mode; refused where it has other
// flags or another level; else unconfirmed. A keypad answered numeric is
// unconfirmed, not refused: mlterm keeps DECRQM's mode 66 apart from the
// ESC = that it obeys, and answers numeric under it (seen in mlterm 3.9.0).
// The legacy encoding, which asks for nothing, is in force.
Grant grantOf(const Protocol& protocol, const ProbeAnswers& after);

// What the session's opening line adds, as plain sentences: that
// `protocol` is refused or unconfirmed, as `after` says, and that its mode
// was not found, as `found` says, or found by an answer that `after` shows
// does not follow the ask (a keypad still numeric after ESC =), and so goes
// back to the terminal's initial setting; empty where it is in force and
// found. Ends with '.'.
std::string protocolWarnings(const Protocol& protocol,
                             const ProbeAnswers& found,
                             const ProbeAnswers& after);

// The JSON object, one line, that comes before a session's first report
// where `protocol` was asked for: {"protocol":{"asked":NAME,
// "in_force":true|false|null}}, with null where it is unconfirmed.
std::string protocolJson(const Protocol& protocol, Grant grant);

}  // namespace keys

#endif  // KEYS_TERMINAL_PROTOCOL_MODES_H
