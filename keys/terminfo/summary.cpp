// The summary of a session's keys as a terminfo entry sees them.

#include "summary.h"

#include <algorithm>

#include "finding_words.h"
#include "keys/notation.h"
#include "keys/report.h"

namespace keys::terminfo {

namespace {

// Gathers a session's findings without repeats and renders them as plain text or as one line of
// JSON. Summary::add is the gate: a key it keeps has a capability, a keyCapability or both, and
// the rendering relies on that. summaryWords puts a count first, then lineOf's line for each key,
// then sentenceOf's grouping by what a program could recognise; summaryJson splits the same keys
// into two lists. Keys stay in order of arrival throughout.
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The separator goes before each name but the first: three names give "F5, Up and Down", one
    // stands alone, and none gives an empty text.
    if (i > 0) {
      text += i + 1 == names.size() ? " and " : ", ";
    }
    text += names[i];
  }
  return text;
}

std::string lineOf(const Summary::Key& key) {
  const Finding& finding = key.finding;
  const std::string head = "  " + key.name + ": ";
  if (finding.capability) {
    return head + *finding.capability + "\n";
  }
  const std::string sent = notationOf(key.bytes);
  // Summary::add has dropped keys with neither capability, so past the return above keyCapability
  // is set and the empty fallback is not used.
  const std::string capability = finding.keyCapability.value_or("");
  if (!finding.keyString) {
    return head + sent + ", and the entry has no " + capability + "\n";
  }
  const std::string& form = *finding.keyString;
  return head + sent + ", where the entry's " + capability + " is " +
         notationOf(form) + " (" + reasonInBrief(finding.difference.why) +
         ")\n";
}

// What a program that looks keys up in the entry knows of them: those whose
// bytes are a capability's; those whose bytes are the other form of the
// keypad's transmit mode, once it has written smkx; not the rest, whose
// bytes it takes for characters, one at a time, or for another key where
// they hold one's string (ESC ESC [ A: Escape, then Up).
std::string sentenceOf(const Summary& summary) {
  std::vector<std::string> known;
  std::vector<std::string> afterSmkx;
  std::vector<std::string> unknown;
  for (const Summary::Key& key : summary.keys()) {
    if (key.finding.capability) {
      known.push_back(key.name);
    } else if (key.finding.difference.why == Reason::kTransmitModeOff) {
      // Only this reason promises that smkx changes the key's form. A cursor key in normal mode
      // whose entry's smkx does not switch application mode on goes to the unknown ones.
      afterSmkx.push_back(key.name);
    } else {
      unknown.push_back(key.name);
    }
  }
  std::string sentence =
      "A program that looks keys up in " + summary.term() + "'s entry knows ";
  // Unknown keys alone need this wording, since the sentence below would have no names to put
  // after "knows".
  if (known.empty() && afterSmkx.empty()) {
    return sentence +
           "none of these keys, and takes their bytes for characters or other "
           "keys.\n";
  }
  sentence += joined(known);
  if (!afterSmkx.empty()) {
    sentence += (known.empty() ? "" : ", and ") + joined(afterSmkx) +
                " once it has written smkx, as ncurses does in keypad mode";
  }
  if (!unknown.empty()) {
    sentence += "; " + joined(unknown) + " it does not know, and takes " +
                (unknown.size() == 1 ? "its" : "their") +
                " bytes for characters or other keys";
  }
  return sentence + ".\n";
}

std::string keyJson(const Summary::Key& key) {
  return "{\"key\":" + jsonString(key.name) +
         ",\"bytes\":" + bytesJson(key.bytes) +
         ",\"notation\":" + jsonString(notationOf(key.bytes)) + "," +
         findingFields(key.finding) + "}";
}

}  // namespace

// Name and bytes together make a key: Up sent as ESC [ A and later as ESC O A is kept twice, and
// may then be named in two groups of the sentence. For a repeated pair the first finding stands.
void Summary::add(const std::string& name,
                  const std::vector<unsigned char>& bytes,
                  const Finding& finding) {
  if (!finding.capability && !finding.keyCapability) {
    return;
  }
  const bool seen = std::any_of(
      keys_.begin(), keys_.end(),
      [&](const Key& key) { return key.name == name && key.bytes == bytes; });
  if (!seen) {
    keys_.push_back({name, bytes, finding});
  }
}

std::string summaryWords(const Summary& summary) {
  const std::vector<Summary::Key>& keys = summary.keys();
  const std::string head = "terminfo summary for " + summary.term() + ": ";
  if (keys.empty()) {
    return head + "the session had no key that terminfo names\n";
  }
  // Both figures count distinct pairs of name and bytes, not keystrokes, and the noun agrees with
  // the total: "0 of 1 key", "1 of 3 keys".
  const auto named =
      std::count_if(keys.begin(), keys.end(), [](const Summary::Key& key) {
        return key.finding.capability.has_value();
      });
  std::string words = head + std::to_string(named) + " of " +
                      std::to_string(keys.size()) +
                      (keys.size() == 1 ? " key" : " keys") + " named\n";
  for (const Summary::Key& key : keys) {
    words += lineOf(key);
  }
  return words + sentenceOf(summary);
}

std::string summaryJson(const Summary& summary) {
  std::string named;
  std::string notNamed;
  for (const Summary::Key& key : summary.keys()) {
    // The reference picks the list, so the comma depends on whether that list, not the other,
    // already has an element.
    std::string& list = key.finding.capability ? named : notNamed;
    list += (list.empty() ? "" : ",") + keyJson(key);
  }
  return R"({"summary":{"term":)" + jsonString(summary.term()) +
         R"(,"named":[)" + named + R"(],"not_named":[)" + notNamed + "]}}\n";
}

}  // namespace keys::terminfo
