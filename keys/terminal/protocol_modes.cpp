// The sequences of each keyboard protocol on a terminal, and what the
// terminal's answers say of it.

#include "protocol_modes.h"

#include "keys/report.h"

namespace keys {

// Works out, for one keyboard protocol, what to send to a terminal and what to say of how it went.
// modeQueryFor gives the query for the mode that the protocol changes, or "" where there is none;
// the answers from before the change are `found`, those from after it `after`. sequencesFor builds
// the setting and its undo from `found`, grantOf compares `after` with what was asked, and
// protocolWarnings puts both into words. No state is kept here, so the caller holds the two sets
// of answers.
std::string modeQueryFor(const Protocol& protocol) {
  switch (protocol.kind) {
    case Protocol::kLegacy:
      break;
    case Protocol::kKitty:
      return kittyFlagsQuery();
    case Protocol::kModifyOtherKeys:
      return modifyOtherKeysQuery();
    case Protocol::kKeypad:
      return keypadQuery();
  }
  return "";
}

// The first sequence sets the mode, the second puts it back. For modifyOtherKeys with setting 2
// and level 1 found, they are ESC [ > 4 ; 2 m and ESC [ > 4 ; 1 m.
ProtocolSequences sequencesFor(const Protocol& protocol,
                               const ProbeAnswers& found) {
  const std::string csi = "\x1b[";
  const std::string setting = std::to_string(protocol.setting);
  switch (protocol.kind) {
    case Protocol::kLegacy:
      break;
    case Protocol::kKitty:
      // kitty's protocol keeps a stack: '>' pushes the flags and '<' pops them, so the undo needs
      // no flags from `found`, but must be sent once for each push.
      return {csi + ">" + setting + "u", csi + "<u"};
    case Protocol::kModifyOtherKeys:
      return {csi + ">4;" + setting + "m",
              found.modifyOtherKeys
                  ? csi + ">4;" + std::to_string(*found.modifyOtherKeys) + "m"
                  : csi + ">4m"};
    case Protocol::kKeypad:
      // An empty optional is not kApplication, so a keypad whose mode was not told is undone with
      // ESC >, as a numeric one is.
      return {"\x1b=",
              found.keypad == Keypad::kApplication ? "\x1b=" : "\x1b>"};
  }
  return {};
}

// False where the undo is a guess. Legacy changes nothing and kitty's pop restores by itself, so
// both are true without an answer.
bool modeFound(const Protocol& protocol, const ProbeAnswers& found) {
  switch (protocol.kind) {
    case Protocol::kLegacy:
    case Protocol::kKitty:
      break;
    case Protocol::kModifyOtherKeys:
      return found.modifyOtherKeys.has_value();
    case Protocol::kKeypad:
      return found.keypad.has_value();
  }
  return true;
}

namespace {

// What the terminal answered, where it refused: its flags, or its level.
std::string refusedWith(const Protocol& protocol, const ProbeAnswers& after) {
  // Called for kRefused alone, which grantOf gives only where the answer is there, so the empty
  // text below is not reached from protocolWarnings.
  if (protocol.kind == Protocol::kKitty && after.kittyFlags) {
    return "flags " + std::to_string(*after.kittyFlags);
  }
  if (protocol.kind == Protocol::kModifyOtherKeys && after.modifyOtherKeys) {
    return "level " + std::to_string(*after.modifyOtherKeys);
  }
  return "";
}

}  // namespace

Grant grantOf(const Protocol& protocol, const ProbeAnswers& after) {
  std::optional<int> answered;
  switch (protocol.kind) {
    case Protocol::kLegacy:
      return Grant::kInForce;
    case Protocol::kKitty:
      answered = after.kittyFlags;
      break;
    case Protocol::kModifyOtherKeys:
      answered = after.modifyOtherKeys;
      break;
    case Protocol::kKeypad:
      // Never kRefused: a numeric answer after ESC = may only mean that the answer does not follow
      // it.
      return after.keypad == Keypad::kApplication ? Grant::kInForce
                                                  : Grant::kUnconfirmed;
  }
  if (!answered) {
    return Grant::kUnconfirmed;
  }
  // The match is exact: with flags 5 asked and 1 answered the result is kRefused, though one of
  // the flags is on.
  return *answered == protocol.setting ? Grant::kInForce : Grant::kRefused;
}

std::string protocolWarnings(const Protocol& protocol,
                             const ProbeAnswers& found,
                             const ProbeAnswers& after) {
  const std::string name = nameOf(protocol);
  std::string warnings;
  switch (grantOf(protocol, after)) {
    case Grant::kInForce:
      break;
    case Grant::kRefused:
      warnings = name + " refused: the terminal answers " +
                 refusedWith(protocol, after) +
                 ", and its keys are shown as it sends them.";
      break;
    case Grant::kUnconfirmed:
      warnings = name +
                 " not confirmed: the terminal did not say that it is on, "
                 "and its keys are shown as it sends them.";
      break;
  }
  // A keypad answered numeric before ESC = and after it is one whose
  // answer does not follow ESC = (mlterm's mode 66 is a mode of its own):
  // its answer before tells nothing of the mode found either. The undo is
  // the same as where nothing was told, ESC >, but the words cannot say
  // "as found".
  const bool answerStood = protocol.kind == Protocol::kKeypad &&
                           found.keypad == Keypad::kNumeric &&
                           after.keypad == Keypad::kNumeric;
  // Parts the two sentences only where there is a first one, so a text never begins with a space.
  const std::string gap = warnings.empty() ? "" : " ";
  if (answerStood) {
    warnings += gap +
                "The terminal's answer on its keypad did not change with "
                "ESC =, so it tells nothing of the mode found: the numeric "
                "keypad goes back at the end.";
  } else if (!modeFound(protocol, found)) {
    // Only the keypad and modifyOtherKeys come here, as modeFound is true for the others, so two
    // texts are enough.
    warnings += gap + (protocol.kind == Protocol::kKeypad
                           ? "The terminal did not tell its keypad's mode, so "
                             "the numeric keypad goes back at the end."
                           : "The terminal did not tell its modifyOtherKeys "
                             "level, so its initial level goes back at the "
                             "end.");
  }
  return warnings;
}

// "in_force" has three values: null is for a terminal that did not confirm, which is not the false
// of one that answered otherwise.
std::string protocolJson(const Protocol& protocol, Grant grant) {
  const char* inForce = "null";
  switch (grant) {
    case Grant::kInForce:
      inForce = "true";
      break;
    case Grant::kRefused:
      inForce = "false";
      break;
    case Grant::kUnconfirmed:
      break;
  }
  return R"({"protocol":{"asked":)" + jsonString(nameOf(protocol)) +
         R"(,"in_force":)" + inForce + "}}\n";
}

}  // namespace keys
