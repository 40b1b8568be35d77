// The sequences of each keyboard protocol.

#include "protocol.h"

namespace keys {

ProtocolSequences sequencesFor(const Protocol& protocol) {
  const std::string csi = "\x1b[";
  const std::string setting = std::to_string(protocol.setting);
  switch (protocol.kind) {
    case Protocol::kLegacy:
      break;
    case Protocol::kKitty:
      return {csi + ">" + setting + "u", csi + "<u"};
    case Protocol::kModifyOtherKeys:
      return {csi + ">4;" + setting + "m", csi + ">4;0m"};
    case Protocol::kKeypad:
      return {"\x1b=", "\x1b>"};
  }
  return {};
}

std::string nameOf(const Protocol& protocol) {
  const std::string setting = "=" + std::to_string(protocol.setting);
  switch (protocol.kind) {
    case Protocol::kLegacy:
      break;
    case Protocol::kKitty:
      return "kitty" + setting;
    case Protocol::kModifyOtherKeys:
      return "modify-other-keys" + setting;
    case Protocol::kKeypad:
      return "keypad";
  }
  return "legacy";
}

}  // namespace keys
