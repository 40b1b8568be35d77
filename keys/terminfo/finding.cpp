// Looking a key's bytes up in a terminfo entry.

#include "finding.h"

#include <algorithm>

#include "key_capabilities.h"

namespace keys::terminfo {

// Matches a key's bytes against the entry's key capabilities by exact comparison. findingOf first
// looks up by name what the key's own table row offers, and searches the whole entry by string
// only when none of those holds the bytes; what then matches nothing, but has a string of its own
// in the entry, goes to differenceOf for a reason. The lookups return pointers into entry.keys,
// good only while the entry lives unchanged.
const Capability* capabilityNamed(const Entry& entry, std::string_view name) {
  const auto found =
      std::find_if(entry.keys.begin(), entry.keys.end(),
                   [&](const Capability& key) { return key.name == name; });
  return found == entry.keys.end() ? nullptr : &*found;
}

const Capability* capabilityWithString(const Entry& entry,
                                       std::string_view bytes) {
  const auto found =
      std::find_if(entry.keys.begin(), entry.keys.end(),
                   [&](const Capability& key) { return key.value == bytes; });
  return found == entry.keys.end() ? nullptr : &*found;
}

Finding findingOf(const Entry& entry, const terminal::Key& key,
                  const std::vector<unsigned char>& bytes,
                  const Circumstances& circumstances) {
  const std::string sent(bytes.begin(), bytes.end());
  const std::vector<std::string> names = capabilityNames(key);
  // The key's own capability: the first of its names whose string the
  // bytes are, else the first of them that the entry has.
  const Capability* own = nullptr;
  const Capability* named = nullptr;
  for (const std::string& name : names) {
    const Capability* capability = capabilityNamed(entry, name);
    if (capability != nullptr && capability->value == sent) {
      // A later name that matches replaces an earlier one that is merely present: for Shift+Up,
      // kri takes kUP's place when only kri holds these bytes.
      own = named = capability;
      break;
    }
    own = own != nullptr ? own : capability;
  }
  if (named == nullptr) {
    named = capabilityWithString(entry, sent);
  }
  Finding finding;
  finding.term = entry.term;
  if (named != nullptr) {
    finding.capability = named->name;
  }
  if (own != nullptr) {
    finding.keyCapability = own->name;
    finding.keyString = own->value;
    // Bytes that are another key's string get that name and no reason, so difference keeps its
    // initial value.
    if (named == nullptr) {
      finding.difference =
          differenceOf(sent, own->value, key, entry, circumstances);
    }
  } else if (!names.empty()) {
    finding.keyCapability = names.front();
  }
  return finding;
}

}  // namespace keys::terminfo
