// Looking a key's other readings up by its bytes.

#include "readings.h"

namespace keys {

std::vector<const Reading*> readingsOf(const std::vector<unsigned char>& bytes,
                                       const terminal::Key& key) {
  // Requires key.alts to be at most bytes.size(). The explicit length keeps a NUL byte, so Ctrl+@
  // can match; ESC 08 with alts 1 leaves 08, which three rows have.
  const std::string_view after(
      reinterpret_cast<const char*>(bytes.data()) + key.alts,
      bytes.size() - key.alts);
  std::vector<const Reading*> found;
  for (const Reading& reading : kReadings) {
    if (reading.bytes == after) {
      found.push_back(&reading);
    }
  }
  if (key.alts > 0) {
    found.push_back(&kMetaReading);
  }
  return found;
}

}  // namespace keys
