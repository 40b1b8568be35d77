// The key capabilities of terminfo by key: one table, a row a key, from a
// key that the decoder names (a row of kNamedKeys, or a character that
// terminfo names a key for: Backspace's DEL, Tab) to the capability of the
// key alone and of the key with its modifiers, as ncurses names them.
//
// The modified forms follow xterm's numbering of its modifiers parameter,
// which ncurses' database takes for its extended names (user_caps(5)):
// 2 Shift, 3 Alt, 4 Shift+Alt, 5 Ctrl, 6 Shift+Ctrl, 7 Alt+Ctrl, 8 all
// three. A stem takes the number after it, but for Shift, which is the stem
// alone: kUP is Shift+Up, kUP5 Ctrl+Up. The function keys F1-F12 with
// modifiers are kf13-kf63, twelve apart (Shift, Ctrl, Shift+Ctrl, Alt,
// Shift+Alt), as ncurses' xterm entries number them.

#ifndef KEYS_TERMINFO_KEY_CAPABILITIES_H
#define KEYS_TERMINFO_KEY_CAPABILITIES_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key.h"
#include "terminal/named_keys.h"

namespace keys::terminfo {

struct KeyCapabilities {
  std::optional<terminal::NamedRow> named;  // the key's row of kNamedKeys,
  char32_t character;                       // or else the character it types
  std::string_view plain;                   // the key alone: "kcuu1"; none, ""
  std::string_view stem;     // ncurses' stem of its modified forms: "kUP"
  std::string_view shifted;  // a standard capability of the key with Shift
                             // beside the stem's: "kri" ("scroll backward")
  std::uint8_t function;     // F1-F12's number, for kf13-kf63; else 0
};

// A row for the named key `name`; compiling fails where there is none.
constexpr KeyCapabilities onKey(std::string_view name, std::string_view plain,
                                std::string_view stem = "",
                                std::string_view shifted = "") {
  return {terminal::namedKey(name), 0, plain, stem, shifted, 0};
}

constexpr KeyCapabilities onFunctionKey(std::string_view name,
                                        std::string_view plain,
                                        std::uint8_t number) {
  return {terminal::namedKey(name), 0, plain, "", "", number};
}

constexpr KeyCapabilities onCharacter(char32_t character,
                                      std::string_view plain,
                                      std::string_view shifted = "") {
  return {std::nullopt, character, plain, "", shifted, 0};
}

// The keypad's keys are named by their place on terminfo's 3 by 3 pad
// (ka1 ka3 / kb2 / kc1 kc3, and ncurses' extended ka2, kb1, kb3, kc2
// between them), which a digit's key has with Num Lock on and kitty's
// keypad keys with Num Lock off alike; its other keys by ncurses' extended
// names for xterm's keypad.
inline constexpr KeyCapabilities kKeyCapabilities[] = {
    onKey("Up", "kcuu1", "kUP", "kri"),
    onKey("Down", "kcud1", "kDN", "kind"),
    onKey("Right", "kcuf1", "kRIT"),
    onKey("Left", "kcub1", "kLFT"),
    onKey("Home", "khome", "kHOM"),
    onKey("End", "kend", "kEND"),
    onKey("Insert", "kich1", "kIC"),
    onKey("Delete", "kdch1", "kDC"),
    onKey("Page Up", "kpp", "kPRV"),
    onKey("Page Down", "knp", "kNXT"),
    onKey("Begin", "kbeg", "", "kBEG"),
    onCharacter(0x7F, "kbs"),
    onCharacter('\t', "", "kcbt"),  // Shift+Tab, the back tab
    onFunctionKey("F1", "kf1", 1),
    onFunctionKey("F2", "kf2", 2),
    onFunctionKey("F3", "kf3", 3),
    onFunctionKey("F4", "kf4", 4),
    onFunctionKey("F5", "kf5", 5),
    onFunctionKey("F6", "kf6", 6),
    onFunctionKey("F7", "kf7", 7),
    onFunctionKey("F8", "kf8", 8),
    onFunctionKey("F9", "kf9", 9),
    onFunctionKey("F10", "kf10", 10),
    onFunctionKey("F11", "kf11", 11),
    onFunctionKey("F12", "kf12", 12),
    onKey("F13", "kf13"),
    onKey("F14", "kf14"),
    onKey("F15", "kf15"),
    onKey("F16", "kf16"),
    onKey("F17", "kf17"),
    onKey("F18", "kf18"),
    onKey("F19", "kf19"),
    onKey("F20", "kf20"),
    onKey("F21", "kf21"),
    onKey("F22", "kf22"),
    onKey("F23", "kf23"),
    onKey("F24", "kf24"),
    onKey("F25", "kf25"),
    onKey("F26", "kf26"),
    onKey("F27", "kf27"),
    onKey("F28", "kf28"),
    onKey("F29", "kf29"),
    onKey("F30", "kf30"),
    onKey("F31", "kf31"),
    onKey("F32", "kf32"),
    onKey("F33", "kf33"),
    onKey("F34", "kf34"),
    onKey("F35", "kf35"),
    onKey("KP 7", "ka1"),
    onKey("KP Home", "ka1"),
    onKey("KP 8", "ka2"),
    onKey("KP Up", "ka2"),
    onKey("KP 9", "ka3"),
    onKey("KP Page Up", "ka3"),
    onKey("KP 4", "kb1"),
    onKey("KP Left", "kb1"),
    onKey("KP 5", "kb2"),
    onKey("KP Begin", "kb2"),
    onKey("KP 6", "kb3"),
    onKey("KP Right", "kb3"),
    onKey("KP 1", "kc1"),
    onKey("KP End", "kc1"),
    onKey("KP 2", "kc2"),
    onKey("KP Down", "kc2"),
    onKey("KP 3", "kc3"),
    onKey("KP Page Down", "kc3"),
    onKey("KP 0", "kpZRO"),
    onKey("KP Insert", "kpZRO"),
    onKey("KP .", "kpDOT"),
    onKey("KP Delete", "kpDOT"),
    onKey("KP Enter", "kent"),
    onKey("KP +", "kpADD"),
    onKey("KP -", "kpSUB"),
    onKey("KP *", "kpMUL"),
    onKey("KP /", "kpDIV"),
    onKey("KP ,", "kpCMA"),
    onKey("Num Lock", "kpNUM"),
    onKey("Print Screen", "kPrint"),
    onKey("Pause", "kPause"),
    onKey("Scroll Lock", "kScroll"),
};

// The row of `key`, the key that a terminal's bytes were decoded into: by
// its row of kNamedKeys, or else by the character it types; none for a key
// that terminfo names no capability for (a letter, Enter, Escape).
const KeyCapabilities* capabilitiesOf(const terminal::Key& key);

// The names of `row`'s capabilities with the modifiers `mask` held (the
// decoder's mask, terminal/key.h), the stem's before the standard one:
// {"kcuu1"} for none, {"kUP", "kri"} for Shift, {"kUP5"} for Ctrl, {"kf25"}
// for Ctrl with F1. A lock that is on changes nothing; Super, Hyper and
// Meta have no names, nor has a combination that ncurses numbers none for
// ({} for Alt with Backspace).
std::vector<std::string> capabilityNames(const KeyCapabilities& row,
                                         unsigned int mask);

// The names of `key`'s capabilities: of its row, with its modifiers; none
// where it has no row, nor for a release, which only kitty's protocol
// reports and no terminfo entry describes: its keys are presses.
std::vector<std::string> capabilityNames(const terminal::Key& key);

}  // namespace keys::terminfo

#endif  // KEYS_TERMINFO_KEY_CAPABILITIES_H
