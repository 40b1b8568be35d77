// The parameters of a CSI sequence as keys send them: fields of decimal
// numbers split by ';', each a number that may be followed by
// sub-parameters, each after a ':' (ESC [ 97:65 ; 2 ; 65 u).

#ifndef APP_TERMINAL_PARAMETERS_H
#define APP_TERMINAL_PARAMETERS_H

#include <array>
#include <cstddef>
#include <optional>

namespace terminal {

// Where a number stops growing: one past the last code point, U+10FFFF, so
// that it stands for any larger number and is no key's code.
inline constexpr char32_t kNumberBound = 0x110000;

struct Parameters {
  static constexpr std::size_t kKept = 3;
  // A field's number and its first two sub-parameters; none for one left
  // empty or out. A number is held at kNumberBound at most.
  struct Field {
    std::optional<char32_t> number;
    std::array<std::optional<char32_t>, 2> subs;
  };
  std::array<Field, kKept> fields;  // the first kKept fields
  std::size_t count;                // how many fields there are, kept or not
  bool subParameters;               // whether any field has them
};

// Reads the parameter bytes bytes[0..size). Returns nothing when a byte is
// other than a digit, ';' or ':'. No bytes at all make one empty field.
std::optional<Parameters> readParameters(const unsigned char* bytes,
                                         std::size_t size);

}  // namespace terminal

#endif  // APP_TERMINAL_PARAMETERS_H
