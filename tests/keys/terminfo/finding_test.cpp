// What an entry makes of a key's bytes: the capability they are, the
// entry's own for the key and its string, and why they differ, on entries
// given as plain data, each string as infocmp -1x shows the real entry's.

#include "finding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "decoded_key.h"

namespace keys::terminfo {
namespace {

// Some of xterm-256color's keys, in its order: the standard ones, then
// the extended.
Entry xtermEntry() {
  return {"xterm-256color",
          "xterm with 256 colors",
          {{"kcuu1", "\x1bOA"},
           {"kri", "\x1b[1;2A"},
           {"kdch1", "\x1b[3~"},
           {"kcbt", "\x1b[Z"},
           {"kUP", "\x1b[1;2A"}},
          "\x1b[?1h\x1b=",
          "\x1b[?1l\x1b>"};
}

// Some of the Linux console's, which has no smkx.
Entry linuxEntry() {
  return {"linux",
          "Linux console",
          {{"kb2", "\x1b[G"},
           {"kcbt", "\x1b\t"},
           {"kspd", "\x1a"},
           {"kcbt2", "\x1b[Z"}},
          std::nullopt,
          std::nullopt};
}

// An entry that has a key's standard name and not the stem's.
Entry olderEntry() {
  return {"queue-demo-older", "", {{"kri", "\x1bO2A"}}, "", ""};
}

TEST(Findings, NameTheCapabilityTheBytesAreAndTheEntrysOwnForTheKey) {
  const Entry xterm = xtermEntry();
  const Entry linux = linuxEntry();
  const Entry older = olderEntry();
  struct Case {
    const char* key;
    const Entry& entry;
    const char* bytes;
    std::optional<std::string> capability;
    std::optional<std::string> keyCapability;
    std::optional<std::string> keyString;
    Reason why;
  };
  const Case cases[] = {
      {"Up in transmit mode", xterm, "\x1bOA", "kcuu1", "kcuu1", "\x1bOA",
       Reason::kNone},
      {"Up", xterm, "\x1b[A", std::nullopt, "kcuu1", "\x1bOA",
       Reason::kTransmitModeOff},
      {"Shift+Up: the stem's name before the standard one", xterm, "\x1b[1;2A",
       "kUP", "kUP", "\x1b[1;2A", Reason::kNone},
      {"Ctrl+Up, which the entry lacks", xterm, "\x1b[1;5A", std::nullopt,
       "kUP5", std::nullopt, Reason::kNone},
      {"Shift+Up, which the entry has under neither name: the stem's cited",
       linux, "\x1b[1;2A", std::nullopt, "kUP", std::nullopt, Reason::kNone},
      {"Shift+Up as urxvt sends it: the first of the key's names cited", xterm,
       "\x1b[a", std::nullopt, "kUP", "\x1b[1;2A", Reason::kUnexplained},
      {"Shift+Up, the standard name alone", older, "\x1b[1;2A", std::nullopt,
       "kri", "\x1bO2A", Reason::kUnexplained},
      {"Delete", xterm, "\x1b[3~", "kdch1", "kdch1", "\x1b[3~", Reason::kNone},
      {"Shift+Tab", xterm, "\x1b[Z", "kcbt", "kcbt", "\x1b[Z", Reason::kNone},
      {"Shift+Tab on the Linux console: its extended kcbt2", linux, "\x1b[Z",
       "kcbt2", "kcbt", "\x1b\t", Reason::kNone},
      {"ESC Tab, which the decoder takes for Alt+Tab", linux, "\x1b\t", "kcbt",
       std::nullopt, std::nullopt, Reason::kNone},
      {"ESC [ G, the keypad's 5, which the decoder names Begin", linux,
       "\x1b[G", "kb2", "kbeg", std::nullopt, Reason::kNone},
      {"Ctrl+z, the Linux console's suspend key", linux, "\x1a", "kspd",
       std::nullopt, std::nullopt, Reason::kNone},
      {"a, which terminfo names no key for", xterm, "a", std::nullopt,
       std::nullopt, std::nullopt, Reason::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Finding finding =
        findingOf(c.entry, decodedKey(c.bytes), bytesOf(c.bytes), {});
    EXPECT_EQ(finding.term, c.entry.term);
    EXPECT_EQ(finding.capability, c.capability);
    EXPECT_EQ(finding.keyCapability, c.keyCapability);
    EXPECT_EQ(finding.keyString, c.keyString);
    EXPECT_EQ(finding.difference.why, c.why);
  }
}

TEST(Findings, TakeTheFirstCapabilityOfTheBytesWhereNoneIsTheKeys) {
  const Entry xterm = xtermEntry();
  const Capability* first = capabilityWithString(xterm, "\x1b[1;2A");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "kri");
  EXPECT_EQ(capabilityWithString(xterm, "\x1b[1;2"), nullptr);
  EXPECT_EQ(capabilityWithString(xterm, ""), nullptr);
}

}  // namespace
}  // namespace keys::terminfo
