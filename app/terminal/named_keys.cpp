// Looking a named key up by kitty's code or by a legacy sequence.

#include "terminal/named_keys.h"

namespace terminal {

std::optional<NamedRow> namedByKittyCode(char32_t code) {
  for (std::size_t row = 0; row < kNamedKeyRules.size(); ++row) {
    if (code != 0 && kNamedKeyRules.at(row).kittyCode == code) {
      return static_cast<NamedRow>(row);
    }
  }
  return std::nullopt;
}

std::optional<NamedRow> namedByFinalByte(Introducer introducer,
                                         unsigned char finalByte,
                                         char32_t number) {
  for (const FinalByteKey& key : kFinalByteKeys) {
    if (key.introducer == introducer && key.finalByte == finalByte &&
        key.number == number) {
      return key.named;
    }
  }
  return std::nullopt;
}

}  // namespace terminal
