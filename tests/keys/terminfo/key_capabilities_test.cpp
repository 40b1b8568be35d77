// The table of keys' capabilities: the names of each key, alone and with
// its modifiers, for the keys as the decoder makes them of a terminal's
// bytes.

#include "key_capabilities.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "decoded_key.h"

namespace keys::terminfo {
namespace {

// Runs raw terminal bytes through the decoder and checks which terminfo names the resulting key is
// given, then checks that the table behind those names has no two rows for one key. Because the
// input is bytes, different encodings of a key, such as the legacy form and kitty's, are shown to
// end in the same names. A change in the decoder can therefore fail these rows as well as a change
// in the table.
TEST(KeyCapabilities, NameTheKeyAndItsModifiersAsNcursesDoes) {
  struct Case {
    const char* key;
    const char* bytes;
    // The order counts: the extended name stands before the standard one, as in kUP before kri,
    // and the vectors are compared whole. An empty list means that terminfo has no name for the
    // key.
    std::vector<std::string> names;
  };
  // A modifier parameter is one more than the sum of its bits, with Shift 1, Alt 2 and Ctrl 4, so
  // ESC [ 1 ; 5 A is Ctrl+Up and kUP5. Lock bits are ignored: 65 is 1 plus Caps Lock's 64 and
  // still gives kcuu1. Function keys shift by twelves instead: F1 is kf13 with Shift, kf25 with
  // Ctrl, kf37 with both and kf49 with Alt. Shift+Alt adds 60, so F3 reaches kf63 and F4 has no
  // name left.
  const Case cases[] = {
      {"Up", "\x1b[A", {"kcuu1"}},
      {"Up, SS3", "\x1bOA", {"kcuu1"}},
      {"Shift+Up", "\x1b[1;2A", {"kUP", "kri"}},
      {"Shift+Down", "\x1b[1;2B", {"kDN", "kind"}},
      {"Alt+Down", "\x1b[1;3B", {"kDN3"}},
      {"Shift+Alt+Left", "\x1b[1;4D", {"kLFT4"}},
      {"Ctrl+Up", "\x1b[1;5A", {"kUP5"}},
      {"Alt+Up, Alt as an Escape", "\x1b\x1b[A", {"kUP3"}},
      {"Ctrl+Alt+Shift+Right", "\x1b[1;8C", {"kRIT8"}},
      {"Super+Up (xterm's Meta)", "\x1b[1;9A", {}},
      {"Hyper+Up", "\x1b[1;17A", {}},
      {"Up, Caps Lock on", "\x1b[1;65A", {"kcuu1"}},
      {"Up, Num Lock on", "\x1b[1;129A", {"kcuu1"}},
      {"KP 8, Num Lock on, kitty's", "\x1b[57407;129u", {"ka2"}},
      {"Up, kitty's repeat", "\x1b[1;1:2A", {"kcuu1"}},
      {"Up, kitty's release", "\x1b[1;1:3A", {}},
      {"Shift+Delete", "\x1b[3;2~", {"kDC"}},
      {"Ctrl+Page Up", "\x1b[5;5~", {"kPRV5"}},
      {"Page Down", "\x1b[6~", {"knp"}},
      {"Insert", "\x1b[2~", {"kich1"}},
      {"Home", "\x1b[H", {"khome"}},
      {"Shift+End", "\x1b[1;2F", {"kEND"}},
      {"Begin", "\x1b[E", {"kbeg"}},
      {"Shift+Begin", "\x1b[1;2E", {"kBEG"}},
      {"Ctrl+Begin", "\x1b[1;5E", {}},
      {"F1", "\x1bOP", {"kf1"}},
      {"F1, the Linux console's", "\x1b[[A", {"kf1"}},
      {"Shift+F1", "\x1b[1;2P", {"kf13"}},
      {"Ctrl+F1", "\x1b[1;5P", {"kf25"}},
      {"Ctrl+Shift+F1", "\x1b[1;6P", {"kf37"}},
      {"Alt+F1", "\x1b[1;3P", {"kf49"}},
      {"Shift+Alt+F3", "\x1b[1;4R", {"kf63"}},
      {"Shift+Alt+F4, past kf63", "\x1b[1;4S", {}},
      {"Ctrl+Alt+F1", "\x1b[1;7P", {}},
      {"Shift+F12", "\x1b[24;2~", {"kf24"}},
      {"Ctrl+F5", "\x1b[15;5~", {"kf29"}},
      {"F13", "\x1b[25~", {"kf13"}},
      {"Shift+F13", "\x1b[25;2~", {}},
      {"Backspace", "\x7f", {"kbs"}},
      {"Backspace, kitty's", "\x1b[127u", {"kbs"}},
      {"Alt+Backspace", "\x1b\x7f", {}},
      {"Ctrl+h", "\x08", {}},
      {"Shift+Tab", "\x1b[Z", {"kcbt"}},
      {"Shift+Tab, kitty's", "\x1b[9;2u", {"kcbt"}},
      {"Tab", "\t", {}},
      {"KP 7", "\x1bOw", {"ka1"}},
      {"KP Home, kitty's", "\x1b[57423u", {"ka1"}},
      {"KP 5", "\x1bOu", {"kb2"}},
      {"KP 6", "\x1bOv", {"kb3"}},
      {"KP 6, kitty's", "\x1b[57405u", {"kb3"}},
      {"KP Begin, kitty's", "\x1b[57427~", {"kb2"}},
      {"KP 0", "\x1bOp", {"kpZRO"}},
      {"KP +", "\x1bOk", {"kpADD"}},
      {"KP Enter", "\x1bOM", {"kent"}},
      {"Num Lock, kitty's", "\x1b[57360u", {"kpNUM"}},
      {"a", "a", {}},
      {"Enter", "\r", {}},
      {"Escape", "\x1b", {}},
      {"Begin, the Linux console's keypad 5", "\x1b[G", {"kbeg"}},
      {"a sequence that names no key", "\x1b[99~", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(capabilityNames(decodedKey(c.bytes)), c.names);
  }
}

// A key with two rows would have the second's names never read.
TEST(KeyCapabilities, HaveOneRowAKey) {
  const std::size_t rows = std::size(kKeyCapabilities);
  for (std::size_t i = 0; i < rows; ++i) {
    // Starting after i compares each pair once and never a row with itself, which would always
    // clash.
    for (std::size_t j = i + 1; j < rows; ++j) {
      const KeyCapabilities& one = kKeyCapabilities[i];
      const KeyCapabilities& other = kKeyCapabilities[j];
      SCOPED_TRACE(std::string(one.plain) + " and " + std::string(other.plain));
      // Rows clash when they have the same named key. Where neither has one, that equality says
      // nothing, so the character must match too before they count as the same key.
      EXPECT_FALSE(one.named == other.named &&
                   (one.named || one.character == other.character));
    }
  }
}

}  // namespace
}  // namespace keys::terminfo
