// Looking a key's bytes up in a terminfo entry.

#include "finding.h"

#include <algorithm>

#include "key_capabilities.h"

namespace keys::terminfo {

const Capability* capabilityNamed(const Entry& entry, std::string_view name) {
  const auto found =
      std::find_if(entry.keys.begin(), entry.keys.end(),
                   [&](const Capability& key) { return key.name == name; });
  return found == entry.keys.end() ? nullptr : &*found;
}

const Capability* capabilityWithString(
    const Entry& entry, std::string_view bytes,
    const std::vector<std::string>& preferred) {
  for (const std::string& name : preferred) {
    const Capability* key = capabilityNamed(entry, name);
    if (key != nullptr && key->value == bytes) {
      return key;
    }
  }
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
  Finding finding;
  finding.term = entry.term;
  const Capability* named = capabilityWithString(entry, sent, names);
  if (named != nullptr) {
    finding.capability = named->name;
  }
  const bool ownName =
      named != nullptr &&
      std::find(names.begin(), names.end(), named->name) != names.end();
  const Capability* own = ownName ? named : nullptr;
  for (auto name = names.begin(); own == nullptr && name != names.end();
       ++name) {
    own = capabilityNamed(entry, *name);
  }
  if (own != nullptr) {
    finding.keyCapability = own->name;
    finding.keyString = own->value;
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
