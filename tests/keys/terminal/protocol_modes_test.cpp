// The keyboard protocols: the sequences that ask a terminal for each and
// undo it to the mode found, the query for that mode, what the terminal's
// answers after the ask say of the protocol, and the words and JSON that
// say so; with the answers of real terminals.

#include "protocol_modes.h"

#include <gtest/gtest.h>

#include <string>

namespace keys {
namespace {

// Checks the keyboard protocol code against literal byte strings, with no terminal opened. What a
// terminal answered goes through readProbeAnswers, and the parsed answers, with a Protocol, feed
// sequencesFor, modeFound, grantOf and protocolWarnings. Answers found before the ask decide how
// the mode is put back, those after it whether the protocol took hold, and the warnings weigh
// both. Results are compared as exact strings, so a change of wording, JSON or escape sequence has
// to be made in these tables too.
const Protocol kLegacy{Protocol::kLegacy, 0};
// The second member is the setting: flags for kitty, a level for modifyOtherKeys. Legacy and the
// keypad have none, so their 0 does not show in their names.
const Protocol kKitty1{Protocol::kKitty, 1};
const Protocol kKitty31{Protocol::kKitty, 31};
const Protocol kModifyOtherKeys2{Protocol::kModifyOtherKeys, 2};
const Protocol kModifyOtherKeys1{Protocol::kModifyOtherKeys, 1};
const Protocol kKeypad{Protocol::kKeypad, 0};

// The name carries the setting but the query does not: kitty=1 and kitty=31 both ask ESC [ ? u.
// Legacy's query is empty, since it has no mode to ask about.
TEST(KeyboardProtocol, IsNamedAndQueriedAsItsSetting) {
  struct Case {
    Protocol protocol;
    const char* name;
    const char* query;
  };
  const Case cases[] = {
      {kLegacy, "legacy", ""},
      {kKitty1, "kitty=1", "\x1b[?u"},
      {kKitty31, "kitty=31", "\x1b[?u"},
      {kModifyOtherKeys2, "modify-other-keys=2", "\x1b[?4m"},
      {kModifyOtherKeys1, "modify-other-keys=1", "\x1b[?4m"},
      {kKeypad, "keypad", "\x1b[?66$p"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nameOf(c.protocol), c.name);
    EXPECT_EQ(modeQueryFor(c.protocol), c.query);
  }
}

// Kitty's ask pushes its flags and its undo pops them, so the undo is the same whatever was found.
// The other two set a mode outright, so their undo is built from the answer: level 1 found and
// level 2 asked gives ESC [ > 4 ; 1 m to go back.
TEST(KeyboardProtocol, IsAskedForAndUndoneToTheModeFound) {
  // What the terminal answered to the mode's query before the ask, as real
  // terminals answer it. Where it did not answer, modifyOtherKeys goes back
  // to the terminal's initial level, and the keypad to numeric.
  struct Case {
    const char* name;
    Protocol protocol;
    std::string found;
    const char* ask;
    const char* undo;
    // True also where there is nothing to put back by value: legacy changes no mode and kitty's
    // undo needs no earlier flags, so an empty answer still counts as found for them.
    bool modeFound;
  };
  // In the keypad's answers, 1 and 3 go back to ESC = and 2 to ESC >. With 0 the terminal does not
  // know the mode, so the undo is the same as for 2 but the mode counts as not found. A device
  // attributes answer, ending in c, must not be taken for a mode.
  const Case cases[] = {
      {"legacy", kLegacy, "", "", "", true},
      {"kitty, nothing found", kKitty1, "", "\x1b[>1u", "\x1b[<u", true},
      {"kitty over flags an editor pushed", kKitty31, "\x1b[?5u", "\x1b[>31u",
       "\x1b[<u", true},
      {"modifyOtherKeys at 1 before, as xterm's resource sets it",
       kModifyOtherKeys2, "\x1b[>4;1m", "\x1b[>4;2m", "\x1b[>4;1m", true},
      {"modifyOtherKeys at 2 before", kModifyOtherKeys1, "\x1b[>4;2m",
       "\x1b[>4;1m", "\x1b[>4;2m", true},
      {"modifyOtherKeys at 0, as xterm 379 answers it", kModifyOtherKeys2,
       "\x1b[>4;0m", "\x1b[>4;2m", "\x1b[>4;0m", true},
      {"modifyOtherKeys at 0, its level left out", kModifyOtherKeys2,
       "\x1b[>4m", "\x1b[>4;2m", "\x1b[>4;0m", true},
      {"modifyOtherKeys not answered, as by urxvt", kModifyOtherKeys2,
       "\x1b[?1;2c", "\x1b[>4;2m", "\x1b[>4m", false},
      {"the keypad in application mode before", kKeypad, "\x1b[?66;1$y",
       "\x1b=", "\x1b=", true},
      {"the keypad application for good", kKeypad, "\x1b[?66;3$y",
       "\x1b=", "\x1b=", true},
      {"the keypad numeric before", kKeypad, "\x1b[?66;2$y", "\x1b=", "\x1b>",
       true},
      {"the keypad's mode unknown to kitty", kKeypad, "\x1b[?66;0$y",
       "\x1b=", "\x1b>", false},
      {"the keypad not answered, as by the Linux console", kKeypad, "\x1b[?6c",
       "\x1b=", "\x1b>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProbeAnswers found = readProbeAnswers(c.found);
    const ProtocolSequences sequences = sequencesFor(c.protocol, found);
    EXPECT_EQ(sequences.ask, c.ask);
    EXPECT_EQ(sequences.undo, c.undo);
    EXPECT_EQ(modeFound(c.protocol, found), c.modeFound);
  }
}

// Kitty and modifyOtherKeys are refused when the answer is another setting than the one asked, and
// unconfirmed when there is none. The keypad's rows have no refusal: 2 or 0 leaves it unconfirmed,
// since mlterm answers numeric even under ESC =.
TEST(KeyboardProtocol, IsInForceRefusedOrUnconfirmedAsTheAnswersAfterSay) {
  struct Case {
    const char* name;
    Protocol protocol;
    std::string after;  // the answers to the mode's query and DA1
    Grant grant;
    const char* json;
  };
  // The setting must match whole: flags 1 answered to 31 asked is a refusal, though bit 1 is among
  // those asked. Flags 0 answered to 0 asked is in force, so an answer of 0 has to stay distinct
  // from no answer.
  const Case cases[] = {
      {"kitty, its flags as asked", kKitty31, "\x1b[?31u\x1b[?62;c",
       Grant::kInForce, R"({"protocol":{"asked":"kitty=31","in_force":true}})"},
      {"kitty, other flags", kKitty31, "\x1b[?1u\x1b[?62;c", Grant::kRefused,
       R"({"protocol":{"asked":"kitty=31","in_force":false}})"},
      {"kitty's flags 0 asked for, and answered",
       {Protocol::kKitty, 0},
       "\x1b[?0u\x1b[?62;c",
       Grant::kInForce,
       R"({"protocol":{"asked":"kitty=0","in_force":true}})"},
      {"kitty not answered, as by xterm", kKitty1,
       "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", Grant::kUnconfirmed,
       R"({"protocol":{"asked":"kitty=1","in_force":null}})"},
      {"modifyOtherKeys at the level asked", kModifyOtherKeys2,
       "\x1b[>4;2m\x1b[?64;1c", Grant::kInForce,
       R"({"protocol":{"asked":"modify-other-keys=2","in_force":true}})"},
      {"modifyOtherKeys left at 0", kModifyOtherKeys1, "\x1b[>4m\x1b[?64;1c",
       Grant::kRefused,
       R"({"protocol":{"asked":"modify-other-keys=1","in_force":false}})"},
      {"modifyOtherKeys not answered, as by VTE", kModifyOtherKeys2,
       "\x1b[?65;1;9c", Grant::kUnconfirmed,
       R"({"protocol":{"asked":"modify-other-keys=2","in_force":null}})"},
      {"the keypad in application mode", kKeypad, "\x1b[?66;1$y\x1b[?1;2c",
       Grant::kInForce, R"({"protocol":{"asked":"keypad","in_force":true}})"},
      {"the keypad answered numeric, as mlterm does under ESC =", kKeypad,
       "\x1b[?66;2$y\x1b[?63;1c", Grant::kUnconfirmed,
       R"({"protocol":{"asked":"keypad","in_force":null}})"},
      {"the keypad's mode unknown, as to kitty", kKeypad,
       "\x1b[?66;0$y\x1b[?62;c", Grant::kUnconfirmed,
       R"({"protocol":{"asked":"keypad","in_force":null}})"},
      {"nothing answered", kKeypad, "", Grant::kUnconfirmed,
       R"({"protocol":{"asked":"keypad","in_force":null}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Grant grant = grantOf(c.protocol, readProbeAnswers(c.after));
    EXPECT_EQ(grant, c.grant);
    // protocolJson ends its object with a newline, added here so that the rows need not carry it.
    EXPECT_EQ(protocolJson(c.protocol, grant), std::string(c.json) + "\n");
  }
  // Legacy asks nothing of the terminal, so it is in force even with no answers at all.
  EXPECT_EQ(grantOf(kLegacy, {}), Grant::kInForce);
}

// The text has up to two parts, joined by a space: first that the protocol is refused or not
// confirmed, then that the mode found cannot be put back. Either can stand without the other, and
// an empty string means nothing to warn of.
TEST(KeyboardProtocol, WarnsOfWhatIsNotInForceAndOfAModeNotFound) {
  struct Case {
    const char* name;
    Protocol protocol;
    std::string found;
    std::string after;
    const char* warnings;
  };
  // A keypad that answers 2 both before and after ESC = has an answer that does not follow the
  // mode, so the 2 found before is discounted and warned of. With 1 before and 2 after, the answer
  // did change, and just the missing confirmation is told. An unchanged 1 is in force and warns of
  // nothing.
  const Case cases[] = {
      {"kitty in force", kKitty1, "\x1b[?0u", "\x1b[?1u", ""},
      {"kitty refused", kKitty31, "", "\x1b[?1u",
       "kitty=31 refused: the terminal answers flags 1, and its keys are "
       "shown as it sends them."},
      {"kitty not confirmed", kKitty1, "", "",
       "kitty=1 not confirmed: the terminal did not say that it is on, and "
       "its keys are shown as it sends them."},
      {"modifyOtherKeys in force, its level found", kModifyOtherKeys2,
       "\x1b[>4;1m", "\x1b[>4;2m", ""},
      {"modifyOtherKeys refused", kModifyOtherKeys2, "\x1b[>4;0m", "\x1b[>4;0m",
       "modify-other-keys=2 refused: the terminal answers level 0, and its "
       "keys are shown as it sends them."},
      {"modifyOtherKeys neither found nor confirmed", kModifyOtherKeys2, "", "",
       "modify-other-keys=2 not confirmed: the terminal did not say that it "
       "is on, and its keys are shown as it sends them. The terminal did "
       "not tell its modifyOtherKeys level, so its initial level goes back "
       "at the end."},
      {"the keypad in force, its mode not found", kKeypad, "", "\x1b[?66;1$y",
       "The terminal did not tell its keypad's mode, so the numeric keypad "
       "goes back at the end."},
      {"the keypad found, and in force", kKeypad, "\x1b[?66;1$y",
       "\x1b[?66;1$y", ""},
      {"the keypad neither found nor confirmed", kKeypad, "", "",
       "keypad not confirmed: the terminal did not say that it is on, and "
       "its keys are shown as it sends them. The terminal did not tell its "
       "keypad's mode, so the numeric keypad goes back at the end."},
      {"the keypad answered numeric before ESC = and after, as mlterm does",
       kKeypad, "\x1b[?66;2$y", "\x1b[?66;2$y",
       "keypad not confirmed: the terminal did not say that it is on, and "
       "its keys are shown as it sends them. The terminal's answer on its "
       "keypad did not change with ESC =, so it tells nothing of the mode "
       "found: the numeric keypad goes back at the end."},
      {"the keypad found in application mode, answered numeric after ESC =",
       kKeypad, "\x1b[?66;1$y", "\x1b[?66;2$y",
       "keypad not confirmed: the terminal did not say that it is on, and "
       "its keys are shown as it sends them."},
      {"kitty refused at flags 0", kKitty31, "\x1b[?0u", "\x1b[?0u",
       "kitty=31 refused: the terminal answers flags 0, and its keys are "
       "shown as it sends them."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both arguments have one type, so swapping them would still compile; the answers found before
    // the ask come first.
    EXPECT_EQ(protocolWarnings(c.protocol, readProbeAnswers(c.found),
                               readProbeAnswers(c.after)),
              c.warnings);
  }
}

}  // namespace
}  // namespace keys
