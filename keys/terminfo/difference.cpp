// The rules for why a key's bytes are not its entry's string.

#include "difference.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "terminal/named_keys.h"

namespace keys::terminfo {

namespace {

constexpr char kEsc = '\x1b';

// Whether `bytes` and `form` are one sequence with CSI's ESC [ in one and
// SS3's ESC O in the other, for a key whose form the cursor keys' mode
// (DECCKM) switches: the arrows, and Home, End and Begin as xterm sends
// them. F1-F4's SS3 P-S are left out: that mode does not switch them.
bool onlyIntroducerDiffers(std::string_view bytes, std::string_view form) {
  if (bytes.size() != 3 || form.size() != 3 || bytes[0] != kEsc ||
      form[0] != kEsc || bytes[2] != form[2]) {
    return false;
  }
  const bool introducers = (bytes[1] == '[' && form[1] == 'O') ||
                           (bytes[1] == 'O' && form[1] == '[');
  return introducers &&
         std::string_view("ABCDEFH").find(bytes[2]) != std::string_view::npos;
}

bool altAsEscape(std::string_view bytes) {
  return bytes.size() > 1 && bytes[0] == kEsc && bytes[1] == kEsc;
}

// Whether `key` came in a keyboard protocol's form: kitty's CSI u or
// modifyOtherKeys' CSI 27 ~, or with an event type, which only kitty's
// protocol reports. kitty sends some keys as CSI u unasked (F13 and up, by
// its documentation), so this may be no protocol that anyone asked for.
bool inProtocolForm(const terminal::Key& key) {
  return key.encoding != terminal::Encoding::kLegacy ||
         key.event != terminal::Event::kPress;
}

bool isKeypadKey(const terminal::Key& key) {
  return key.named && terminal::kNamedKeyRules[*key.named].kind ==
                          terminal::KeyKind::kKeypad;
}

// kitty's flags that change even the legacy keys' forms: disambiguate (1)
// and report event types (2). Under either, kitty 0.26.5 sent Up as
// ESC [ A and F1 as ESC [ P with the cursor keys in application mode too,
// where their legacy forms are ESC O A and ESC O P; under 4, 8 and 16
// alone, it sent ESC O A and ESC O P there, as with no protocol (seen).
constexpr int kKittyFlagsThatChangeLegacyKeys = 1 | 2;

// The protocol that explains any difference, where one does: kitty's, at
// the flags above; the application keypad, which changes the keypad's keys
// alone.
bool protocolExplains(const Protocol& protocol, const terminal::Key& key) {
  switch (protocol.kind) {
    case Protocol::kKitty:
      return (protocol.setting & kKittyFlagsThatChangeLegacyKeys) != 0;
    case Protocol::kKeypad:
      return isKeypadKey(key);
    case Protocol::kLegacy:
    case Protocol::kModifyOtherKeys:  // only its own form, CSI 27 ~
      break;
  }
  return false;
}

std::string lowered(std::string_view text) {
  std::string lower;
  for (const char c : text) {
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

// The words of a terminal type between its hyphens and dots, in lower
// case, each between two hyphens so that a whole word is found:
// "-screen-xterm-256color-" of "screen.xterm-256color".
std::string wordsOfType(std::string_view term) {
  std::string words = "-" + lowered(term) + "-";
  std::replace(words.begin(), words.end(), '.', '-');
  return words;
}

bool typeHasWord(std::string_view term, std::string_view word) {
  return wordsOfType(term).find("-" + std::string(word) + "-") !=
         std::string::npos;
}

}  // namespace

Switches switchesOf(std::string_view sequence) {
  Switches switches;
  for (std::size_t at = 0; at < sequence.size(); ++at) {
    if (sequence[at] != kEsc || at + 1 == sequence.size()) {
      continue;
    }
    const char next = sequence[at + 1];
    if (next == '=' || next == '>') {
      switches.keypad = next == '=';
      continue;
    }
    if (next != '[' || sequence.substr(at + 2, 1) != "?") {
      continue;
    }
    // ESC [ ? Pm h or l: each mode of the list is set or reset.
    const std::size_t end = sequence.find_first_not_of("0123456789;", at + 3);
    if (end == std::string_view::npos ||
        (sequence[end] != 'h' && sequence[end] != 'l')) {
      continue;
    }
    const std::string modes =
        ";" + std::string(sequence.substr(at + 3, end - at - 3)) + ";";
    if (modes.find(";1;") != std::string::npos) {
      switches.cursorKeys = sequence[end] == 'h';
    }
    at = end;
  }
  return switches;
}

bool namesAnotherTerminal(std::string_view term,
                          std::string_view terminalName) {
  std::size_t length = 0;
  while (length < terminalName.size() &&
         std::isalnum(static_cast<unsigned char>(terminalName[length])) != 0) {
    ++length;
  }
  if (length == 0) {
    return false;  // a name that says nothing
  }
  const std::string name = lowered(terminalName.substr(0, length));
  if (name == "tmux" && typeHasWord(term, "screen")) {
    return false;
  }
  return !typeHasWord(term, name);
}

Difference differenceOf(std::string_view bytes, std::string_view form,
                        const terminal::Key& key, const Entry& entry,
                        const Circumstances& circumstances) {
  if (bytes == form) {
    return {};
  }
  const Protocol& protocol = circumstances.protocol;
  const std::string asked =
      protocol.kind == Protocol::kLegacy ? "" : nameOf(protocol);
  if (inProtocolForm(key) || protocolExplains(protocol, key)) {
    return {Reason::kProtocol, asked};
  }
  if (onlyIntroducerDiffers(bytes, form)) {
    if (bytes[1] == 'O') {
      const bool resets =
          entry.rmkx && switchesOf(*entry.rmkx).cursorKeys == false;
      return {Reason::kCursorKeysApplication, resets ? *entry.rmkx : ""};
    }
    const std::string smkx = entry.smkx.value_or("");
    return {switchesOf(smkx).cursorKeys == true ? Reason::kTransmitModeOff
                                                : Reason::kCursorKeysNormal,
            smkx};
  }
  if (altAsEscape(bytes) != altAsEscape(form)) {
    return {altAsEscape(bytes) ? Reason::kAltSentAsEscape
                               : Reason::kAltAsEscapeInEntry,
            ""};
  }
  if (circumstances.tmux || circumstances.screen) {
    return {Reason::kMultiplexer, circumstances.tmux ? "tmux" : "screen"};
  }
  if (circumstances.terminalName &&
      namesAnotherTerminal(entry.term, *circumstances.terminalName)) {
    return {Reason::kAnotherTerminal, *circumstances.terminalName};
  }
  return {Reason::kUnexplained, ""};
}

}  // namespace keys::terminfo
