// Keys as a terminal sends them, each with the value the program must end
// with: the one table of keys that the end-to-end tests, the benchmark and
// the Wine tests type at the real program. The decoder's own tables, with
// every rule's edge cases, are in tests/terminal/.

#ifndef TESTS_SUPPORT_KEYS_H
#define TESTS_SUPPORT_KEYS_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct TypedKey {
  const char* name;
  const char* bytes;  // what the terminal sends for it, all at once
  int value;          // the key's value; its exit status is the low 8 bits
};

inline const std::vector<TypedKey>& typedKeys() {
  static const std::vector<TypedKey> keys = {
      {"a", "a", 97},
      {"Enter", "\r", 13},
      {"Ctrl+C", "\x03", 3},
      {"Ctrl+Z", "\x1a", 26},
      {"Ctrl+S", "\x13", 19},
      {"Ctrl+V", "\x16", 22},
      {"Backspace", "\x7f", 127},
      {"Up", "\x1b[A", 0},
      {"F1 as SS3", "\x1bOP", 0},
      {"F5", "\x1b[15~", 0},
      {"Escape", "\x1b", 27},
      {"Alt+x", "\x1bx", 120},
      {"e grave in UTF-8", "\xc3\xa8", -24},
      {"e grave in Latin-1", "\xe8", -24},
      {"cut-short sequence", "\x1b[1", 0},
      {"Ctrl+C as CSI u", "\x1b[99;5u", 3},
      {"Shift+a as CSI u", "\x1b[97;2u", 65},
      {"Shift then Shift+a, as kitty sends them with every flag",
       "\x1b[57441u\x1b[97:65;2;65u", 65},
      {"Shift+Tab", "\x1b[Z", 9},
      {"Ctrl+C through modifyOtherKeys", "\x1b[27;5;99~", 3},
      {"Ctrl+2 as kitty sends it, 0 as with no protocol",
       "\x1b[57442u\x1b[50;5u", 0},
      {"Ctrl+/ through modifyOtherKeys, 31 as with no protocol",
       "\x1b[27;5;47~", 31},
      {"a with Caps Lock as kitty sends it, A", "\x1b[97;65u", 65},
      {"keypad Enter in application mode", "\x1bOM", 13},
      {"keypad 7 in application mode", "\x1bOw", 55},
  };
  return keys;
}

// The key of that name in typedKeys(), as a copy: three plain fields, and
// never a reference that might seem to outlive the name a caller passes.
// A name that is not there is a mistake in the caller, which ends the
// program.
inline TypedKey typedKey(const std::string& name) {
  for (const TypedKey& key : typedKeys()) {
    if (name == key.name) {
      return key;
    }
  }
  std::fprintf(stderr, "no typed key %s\n", name.c_str());
  std::abort();
}

// The exit status that a shell shows for the key: its value's low 8 bits.
inline int exitStatusOf(const TypedKey& key) { return key.value & 0xFF; }

#endif  // TESTS_SUPPORT_KEYS_H
