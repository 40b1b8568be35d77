// The capability names of a key and its modifiers.

#include "key_capabilities.h"

namespace keys::terminfo {

namespace {

namespace modifier = terminal::modifier;

// The modifiers that ncurses' names number, and xterm's number for them:
// one more than their mask, as in the modifiers parameter.
constexpr unsigned int kNumbered =
    modifier::kShift | modifier::kAlt | modifier::kCtrl;
constexpr unsigned int kLocks = modifier::kCapsLock | modifier::kNumLock;
constexpr unsigned int kShiftNumber = 2;

// How far above F1-F12 each modified dozen of kf13-kf63 begins, by xterm's
// number of the modifiers: Shift 12, Ctrl 24, Shift+Ctrl 36, Alt 48,
// Shift+Alt 60. 0 for those ncurses gives no dozen.
unsigned int dozenAbove(unsigned int number) {
  switch (number) {
    case 2:
      return 12;
    case 5:
      return 24;
    case 6:
      return 36;
    case 3:
      return 48;
    case 4:
      return 60;
    default:
      return 0;
  }
}

constexpr unsigned int kLastFunctionKey = 63;

// Whether the key is one that types a character, in whatever form it came:
// as a byte, as UTF-8, as a protocol's CSI u or CSI 27 ~, or as Shift+Tab's
// CSI Z. A sequence's code is a character only in those forms.
bool typesCharacter(const terminal::Key& key) {
  switch (key.form) {
    case terminal::Form::kByte:
    case terminal::Form::kUtf8:
      return true;
    case terminal::Form::kCsi:
    case terminal::Form::kLongKey:
      return key.fault == terminal::Fault::kNone &&
             (key.encoding != terminal::Encoding::kLegacy ||
              key.finalByte == 'Z');
    default:
      return false;
  }
}

}  // namespace

const KeyCapabilities* capabilitiesOf(const terminal::Key& key) {
  const bool character = !key.named && typesCharacter(key);
  if (!key.named && !character) {
    return nullptr;
  }
  for (const KeyCapabilities& row : kKeyCapabilities) {
    if (key.named ? row.named == key.named
                  : !row.named && row.character == key.code) {
      return &row;
    }
  }
  return nullptr;
}

std::vector<std::string> capabilityNames(const KeyCapabilities& row,
                                         unsigned int mask) {
  const unsigned int held = mask & ~kLocks;
  if ((held & ~kNumbered) != 0) {
    return {};
  }
  if (held == 0) {
    return row.plain.empty() ? std::vector<std::string>{}
                             : std::vector<std::string>{std::string(row.plain)};
  }
  const unsigned int number = held + 1;
  std::vector<std::string> names;
  if (!row.stem.empty()) {
    names.push_back(std::string(row.stem) +
                    (number == kShiftNumber ? "" : std::to_string(number)));
  }
  if (!row.shifted.empty() && number == kShiftNumber) {
    names.emplace_back(row.shifted);
  }
  const unsigned int dozen = dozenAbove(number);
  if (row.function != 0 && dozen != 0 &&
      row.function + dozen <= kLastFunctionKey) {
    names.push_back("kf" + std::to_string(row.function + dozen));
  }
  return names;
}

std::vector<std::string> capabilityNames(const terminal::Key& key) {
  if (key.event == terminal::Event::kRelease) {
    return {};
  }
  const KeyCapabilities* row = capabilitiesOf(key);
  return row == nullptr ? std::vector<std::string>{}
                        : capabilityNames(*row, key.modifiers);
}

}  // namespace keys::terminfo
