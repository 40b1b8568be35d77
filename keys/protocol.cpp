// The keyboard protocols' names.

#include "keys/protocol.h"

namespace keys {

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
