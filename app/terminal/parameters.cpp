// The grammar of a CSI sequence's parameters.

#include "parameters.h"

#include <algorithm>

namespace terminal {

std::optional<Parameters> readParameters(const unsigned char* bytes,
                                         std::size_t size) {
  Parameters parameters{{}, 1, false};
  // Where in its field a digit is: 0 in the number, 1 in the first
  // sub-parameter, 2 in the second, more in a later one.
  std::size_t position = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char byte = bytes[i];
    if (byte == ';') {
      ++parameters.count;
      position = 0;
    } else if (byte == ':') {
      parameters.subParameters = true;
      ++position;
    } else if (byte >= '0' && byte <= '9') {
      if (position > 2 || parameters.count > Parameters::kKept) {
        continue;
      }
      Parameters::Field& field = parameters.fields.at(parameters.count - 1);
      std::optional<char32_t>& number =
          position == 0 ? field.number : field.subs.at(position - 1);
      number = std::min<char32_t>((number.value_or(0) * 10) + (byte - '0'),
                                  kNumberBound);
    } else {
      return std::nullopt;
    }
  }
  return parameters;
}

}  // namespace terminal
