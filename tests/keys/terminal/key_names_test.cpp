// The names of a terminal's keys, from the key that the decoder makes of
// their bytes: characters, control codes, Alt, the cursor, editing,
// function and keypad keys in every form, kitty's functional keys by their
// codes, releases, repeats, modifiers alone, and what names no key.

#include "key_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framing.h"
#include "scripted_keyboard.h"
#include "terminal/named_keys.h"
#include "terminal/reader.h"
#include "terminal/value.h"

namespace keys {
namespace {

// The name of the key that `bytes` make, all of them come.
std::string nameOfBytes(const std::string& bytes) {
  terminal::Key key;
  const terminal::Framing framing =
      terminal::frameKey(reinterpret_cast<const unsigned char*>(bytes.data()),
                         bytes.size(), true, key);
  EXPECT_EQ(framing.outcome, terminal::Framing::kKey);
  EXPECT_EQ(framing.length, bytes.size()) << "the key takes every byte";
  return nameOf(std::vector<unsigned char>(bytes.begin(), bytes.end()), key,
                terminal::valueOf(key));
}

struct Case {
  const char* bytes;
  const char* name;
};

void expectNames(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(nameOfBytes(c.bytes), c.name);
  }
}

// Bytes, the name of their key, and the other keys they are, in order.
struct NamesCase {
  std::string bytes;
  const char* name;
  std::vector<std::string> others;
};

void expectNamesAndOthers(const std::vector<NamesCase>& cases) {
  for (const NamesCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const std::vector<unsigned char> bytes(c.bytes.begin(), c.bytes.end());
    terminal::Key key;
    terminal::frameKey(bytes.data(), bytes.size(), true, key);
    const terminal::Valued valued = terminal::valueOf(key);
    EXPECT_EQ(nameOf(bytes, key, valued), c.name);
    std::vector<std::string> others;
    for (const OtherName& other : otherNamesOf(bytes, key, valued)) {
      others.push_back(other.key);
    }
    EXPECT_EQ(others, c.others);
  }
}

// Every legacy sequence of the final bytes' table, one row of it each and in
// its order, by the name of its key.
TEST(KeyNames, NameTheKeyOfEveryRowOfTheFinalBytesTable) {
  const std::vector<Case> rows = {
      // The cursor keys, Begin, Home, End and F1-F4, in CSI or SS3: here
      // as xterm sends them with a modifier.
      {"\x1b[1;2A", "Shift+Up"},
      {"\x1b[1;5B", "Ctrl+Down"},
      {"\x1b[1;3C", "Alt+Right"},
      {"\x1b[1;2D", "Shift+Left"},
      {"\x1b[1;5E", "Ctrl+Begin"},
      {"\x1b[1;2F", "Shift+End"},
      {"\x1b[1;5G", "Ctrl+Begin"},
      {"\x1b[1;3H", "Alt+Home"},
      {"\x1b[1;2P", "Shift+F1"},
      {"\x1b[1;5Q", "Ctrl+F2"},
      {"\x1b[1;3R", "Alt+F3"},
      {"\x1b[1;6S", "Ctrl+Shift+F4"},
      // rxvt's Shift with the arrows, its small letters after CSI.
      {"\x1b[a", "Shift+Up"},
      {"\x1b[b", "Shift+Down"},
      {"\x1b[c", "Shift+Right"},
      {"\x1b[d", "Shift+Left"},
      // rxvt's Ctrl with the arrows, and the keypad in application mode,
      // after SS3.
      {"\x1bOa", "Ctrl+Up"},
      {"\x1bOb", "Ctrl+Down"},
      {"\x1bOc", "Ctrl+Right"},
      {"\x1bOd", "Ctrl+Left"},
      {"\x1bOj", "KP *"},
      {"\x1bOk", "KP +"},
      {"\x1bOl", "KP ,"},
      {"\x1bOm", "KP -"},
      {"\x1bOn", "KP ."},
      {"\x1bOo", "KP /"},
      {"\x1bOp", "KP 0"},
      {"\x1bOq", "KP 1"},
      {"\x1bOr", "KP 2"},
      {"\x1bOs", "KP 3"},
      {"\x1bOt", "KP 4"},
      {"\x1bOu", "KP 5"},
      {"\x1bOv", "KP 6"},
      {"\x1bOw", "KP 7"},
      {"\x1bOx", "KP 8"},
      {"\x1bOy", "KP 9"},
      {"\x1bOM", "KP Enter"},
      {"\x1bOX", "KP ="},
      // The editing and function keys by number, rxvt's Home and End (7,
      // 8) and the VT220's Find and Select (1, 4) among them.
      {"\x1b[1~", "Home"},
      {"\x1b[2~", "Insert"},
      {"\x1b[3~", "Delete"},
      {"\x1b[4~", "End"},
      {"\x1b[5~", "Page Up"},
      {"\x1b[6~", "Page Down"},
      {"\x1b[7~", "Home"},
      {"\x1b[8~", "End"},
      {"\x1b[11~", "F1"},
      {"\x1b[12~", "F2"},
      {"\x1b[13~", "F3"},
      {"\x1b[14~", "F4"},
      {"\x1b[15~", "F5"},
      {"\x1b[17~", "F6"},
      {"\x1b[18~", "F7"},
      {"\x1b[19~", "F8"},
      {"\x1b[20~", "F9"},
      {"\x1b[21~", "F10"},
      {"\x1b[23~", "F11"},
      {"\x1b[24~", "F12"},
      {"\x1b[25~", "F13"},
      {"\x1b[26~", "F14"},
      {"\x1b[28~", "F15"},
      {"\x1b[29~", "F16"},
      {"\x1b[31~", "F17"},
      {"\x1b[32~", "F18"},
      {"\x1b[33~", "F19"},
      {"\x1b[34~", "F20"},
      {"\x1b[[A", "F1"},
      {"\x1b[[B", "F2"},
      // The Linux console's F1-F5.
      {"\x1b[[C", "F3"},
      {"\x1b[[D", "F4"},
      {"\x1b[[E", "F5"},
  };
  // A row of the table with no row here, or a row here too many.
  EXPECT_EQ(rows.size(), std::size(terminal::kFinalByteKeys));
  expectNames(rows);
}

TEST(KeyNames, NameACharacterByItselfAndAControlCodeByCtrlAndItsKey) {
  expectNames({
      {"a", "a"},
      {"A", "A"},
      {"~", "~"},
      {" ", "Space"},
      {"\xc3\xa9", "\xc3\xa9"},
      {"\xe2\x82\xac", "\xe2\x82\xac"},
      {"\x03", "Ctrl+c"},
      {"\x01", "Ctrl+a"},
      {"\x1a", "Ctrl+z"},
      {"\x1c", "Ctrl+\\"},
      {"\x1f", "Ctrl+_"},
      {"\t", "Tab"},
      {"\r", "Enter"},
      {"\x7f", "Backspace"},
      {"\x08", "Ctrl+h"},
      {"\x1b", "Escape"},
      {"\x1bx", "Alt+x"},
      {"\x1b\x03", "Ctrl+Alt+c"},
      {"\x1b\xc3\xa9", "Alt+\xc3\xa9"},
      {"\x1b\x1b", "Alt+Escape"},
      {"\x1b[", "Alt+["},
      {"\x1bO", "Alt+O"},
  });
  terminal::Key nul;
  ASSERT_EQ(terminal::frameKey(reinterpret_cast<const unsigned char*>("\0"), 1,
                               true, nul)
                .outcome,
            terminal::Framing::kKey);
  EXPECT_EQ(nameOf({0}, nul, terminal::valueOf(nul)), "Ctrl+Space");
}

TEST(KeyNames, NameTheLegacySequencesKeyWithItsModifiers) {
  expectNames({
      {"\x1b[A", "Up"},
      {"\x1bOA", "Up"},
      {"\x1b[1;5A", "Ctrl+Up"},
      {"\x1b[1;2D", "Shift+Left"},
      {"\x1b[1;8C", "Ctrl+Alt+Shift+Right"},
      {"\x1b[1;9B", "Super+Down"},
      {"\x1b[1;17B", "Hyper+Down"},
      {"\x1b[1;33B", "Meta+Down"},
      {"\x1b[Z", "Shift+Tab"},
      {"\x1b[H", "Home"},
      {"\x1b[F", "End"},
      {"\x1b[E", "Begin"},
      {"\x1b[2~", "Insert"},
      {"\x1b[3~", "Delete"},
      {"\x1b[3;5~", "Ctrl+Delete"},
      {"\x1b[5~", "Page Up"},
      {"\x1b[6~", "Page Down"},
      {"\x1b[5$", "Shift+Page Up"},
      {"\x1b[5^", "Ctrl+Page Up"},
      {"\x1b[5@", "Ctrl+Shift+Page Up"},
      {"\x1bOP", "F1"},
      {"\x1b[1;2P", "Shift+F1"},
      {"\x1b[15~", "F5"},
      {"\x1b[24;5~", "Ctrl+F12"},
      {"\x1b[[A", "F1"},
      {"\x1b[[E", "F5"},
      {"\x1bOp", "KP 0"},
      {"\x1bOy", "KP 9"},
      {"\x1bOk", "KP +"},
      {"\x1bOl", "KP ,"},
      {"\x1bOM", "KP Enter"},
      {"\x1bOX", "KP ="},
      {"\x1b\x1b[A", "Alt+Up"},
      {"\x1bOa", "Ctrl+Up"},
      {"\x1bOb", "Ctrl+Down"},
      {"\x1bOc", "Ctrl+Right"},
      {"\x1bOd", "Ctrl+Left"},
      {"\x1b[a", "Shift+Up"},
      {"\x1b[b", "Shift+Down"},
      {"\x1b[c", "Shift+Right"},
      {"\x1b[d", "Shift+Left"},
      {"\x1b[G", "Begin"},
      {"\x1b[P", "F1"},
  });
}

TEST(KeyNames, NameTheCharacterOfKittysAndModifyOtherKeysSequences) {
  expectNames({
      {"\x1b[97u", "a"},
      {"\x1b[97;5u", "Ctrl+a"},
      {"\x1b[97:65;2;65u", "Shift+a"},
      {"\x1b[97;3u", "Alt+a"},
      {"\x1b[99;7u", "Ctrl+Alt+c"},
      {"\x1b[13u", "Enter"},
      {"\x1b[13;2u", "Shift+Enter"},
      {"\x1b[9;2u", "Shift+Tab"},
      {"\x1b[27u", "Escape"},
      {"\x1b[127;5u", "Ctrl+Backspace"},
      {"\x1b[32u", "Space"},
      {"\x1b[233u", "\xc3\xa9"},
      // No character: U+FFFD, the replacement character, names it.
      {"\x1b[55296u", "\xef\xbf\xbd"},
      {"\x1b[1114112u", "\xef\xbf\xbd"},
      {"\x1b[97;65u", "a, Caps Lock on"},
      {"\x1b[57400;129u", "KP 1, Num Lock on"},
      {"\x1b[27;5;99~", "Ctrl+c"},
      {"\x1b[27;2;13~", "Shift+Enter"},
  });
}

TEST(KeyNames, NameAReleaseARepeatAndAModifierOrLockKeyAlone) {
  expectNames({
      {"\x1b[97;1:3u", "a released"},
      {"\x1b[97;1:2u", "a repeated"},
      {"\x1b[97;5:3u", "Ctrl+a released"},
      {"\x1b[1;1:3A", "Up released"},
      {"\x1b[5;1:2~", "Page Up repeated"},
      {"\x1b[57400;129:3u", "KP 1 released, Num Lock on"},
      {"\x1b[57441u", "Left Shift"},
      {"\x1b[57441;129u", "Left Shift"},
      {"\x1b[57441;2u", "Left Shift"},
      {"\x1b[57441;1:3u", "Left Shift released"},
      {"\x1b[57442;5u", "Left Ctrl"},
      {"\x1b[57358;65u", "Caps Lock"},
      {"\x1b[57358;1:3u", "Caps Lock released"},
  });
}

TEST(KeyNames, NameWhatEndsTheWaitWithNoKeyTheProgramKnows) {
  expectNames({
      {"\x1b[99~", "an unknown key, ESC [ 99 ~"},
      {"\x1b[1;5X", "an unknown key, ESC [ 1;5 X"},
      {"\x1bOz", "an unknown key, ESC O z"},
      {"\x1b[[Z", "an unknown key, ESC [ [ Z"},
      {"\x1b[1;<5A", "parameters that make no key"},
      {"\x1b[97;1:9u", "parameters that make no key"},
      {"\x1b[;5u", "parameters that make no key"},
      {"\x1b[1", "a sequence cut short"},
      {"\x1b[[", "a sequence cut short"},
      {"\x1b[111111111111111111111111111111", "a sequence cut off at 32 bytes"},
      {"\xe9", "the byte E9, no UTF-8 character"},
  });
}

TEST(KeyNames, NameWhatNamesNoKeyWithAltAsAltWithIt) {
  // Alt's Escape, or a modifiers parameter of Alt, before what names no
  // key: "Alt with" it, as "Alt+" joins the names of keys alone; and Meta,
  // the other reading of Alt's Escape, the same way.
  const std::vector<NamesCase> cases = {
      {"\x1b\x1b[99~",
       "Alt with an unknown key, ESC [ 99 ~",
       {"Meta with an unknown key, ESC [ 99 ~"}},
      {"\x1b[1;3X", "Alt with an unknown key, ESC [ 1;3 X", {}},
      {"\x1b\x1b[1;<5A",
       "Alt with parameters that make no key",
       {"Meta with parameters that make no key"}},
      {"\x1b\x1b[97;1:9u",
       "Alt with parameters that make no key",
       {"Meta with parameters that make no key"}},
      {"\x1b\x1b[1",
       "Alt with a sequence cut short",
       {"Meta with a sequence cut short"}},
      {"\x1b\x1b[" + std::string(29, '1'),
       "Alt with a sequence cut off at 32 bytes",
       {"Meta with a sequence cut off at 32 bytes"}},
      {"\x1b\xe9",
       "Alt with the byte E9, no UTF-8 character",
       {"Meta with the byte E9, no UTF-8 character"}},
  };
  expectNamesAndOthers(cases);
}

TEST(KeyNames, NameAByteAsTheCharacterItIsInTheTerminalsSet) {
  CharacterSet latin1;
  latin1.name = "ISO-8859-1";
  latin1.eightBit.at(0xE9 - 0x80) = U'\u00e9';
  struct Case {
    std::vector<unsigned char> bytes;
    const char* name;
  };
  const Case cases[] = {
      {{0xE9}, "\xc3\xa9"},
      // Alt's Escape before it: Alt+\xc3\xa9 where Alt sends an Escape.
      {{0x1B, 0xE9}, "Alt+\xc3\xa9"},
      // A byte that is no character of the set keeps its plain name.
      {{0x85}, "the byte 85, no UTF-8 character"},
      {{0x1B, 0x85}, "Alt with the byte 85, no UTF-8 character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    terminal::Key key;
    terminal::frameKey(c.bytes.data(), c.bytes.size(), true, key);
    EXPECT_EQ(nameOf(c.bytes, key, terminal::valueOf(key), latin1), c.name);
  }
}

// Each key besides the decoder's that the same bytes are, as readings.h
// has them, with Alt where its Escape came first.
TEST(KeyNames, NameEachOtherKeyThatTheBytesAre) {
  const std::vector<NamesCase> cases = {
      {"\x08", "Ctrl+h", {"Ctrl+Backspace", "Shift+Backspace", "Backspace"}},
      {"\t", "Tab", {"Ctrl+i"}},
      {"\x1b[8;5u", "Ctrl+h", {"Ctrl+Backspace"}},
      {"\r", "Enter", {"Ctrl+m", "Ctrl+Enter", "Shift+Enter"}},
      {"\x1b", "Escape", {"Ctrl+[", "Ctrl+3"}},
      {"\x7f", "Backspace", {"Ctrl+8", "Ctrl+?"}},
      {std::string(1, '\0'), "Ctrl+Space", {"Ctrl+@", "Ctrl+2"}},
      {"\x1c", "Ctrl+\\", {"Ctrl+4"}},
      {"\x1d", "Ctrl+]", {"Ctrl+5"}},
      {"\x1e", "Ctrl+^", {"Ctrl+6"}},
      {"\x1f", "Ctrl+_", {"Ctrl+7", "Ctrl+/"}},
      {"\x1b[P", "F1", {"Pause"}},
      {"\x1bOP", "F1", {"Num Lock"}},
      {"\x1bOQ", "F2", {"KP /"}},
      {"\x1bOR", "F3", {"KP *"}},
      {"\x1bOS", "F4", {"KP -"}},
      {"\x1bOl", "KP ,", {"KP +"}},
      {"\x1b[1~", "Home", {"Find"}},
      {"\x1b[4~", "End", {"Select"}},
      {"\x1bx", "Alt+x", {"Meta+x"}},
      {"\x1b\x08",
       "Ctrl+Alt+h",
       {"Ctrl+Alt+Backspace", "Alt+Shift+Backspace", "Alt+Backspace",
        "Ctrl+Meta+h"}},
      {"\x1b\x1b[A", "Alt+Up", {"Meta+Up"}},
      {"a", "a", {}},
      {"\x1b[1;5P", "Ctrl+F1", {}},
      {"\x1b[7~", "Home", {}},
  };
  expectNamesAndOthers(cases);
}

TEST(KeyNames, SayALongKeyWhoseBytesStoppedIsCutShort) {
  // kitty's text past the bound, with no final byte after it: the reader
  // reads it on until the bytes stop.
  const std::string start = "\x1b[97;1;" + std::string(30, '6');
  ScriptedKeyboard keyboard({{0, start}});
  const std::optional<terminal::Keystroke> keystroke =
      terminal::readKeystroke(keyboard);
  ASSERT_TRUE(keystroke.has_value());
  EXPECT_EQ(keystroke->length, start.size());
  EXPECT_EQ(nameOf(keyboard.takenFrom(0), keystroke->key,
                   terminal::valueOf(keystroke->key)),
            "a sequence cut short");
}

// kitty's functional keys, each by its code in kitty's keyboard protocol.
TEST(KeyNames, NameEachOfKittysFunctionalKeysByItsCode) {
  struct Code {
    int code;
    const char* name;
  };
  const Code codes[] = {
      {57358, "Caps Lock"},
      {57359, "Scroll Lock"},
      {57360, "Num Lock"},
      {57361, "Print Screen"},
      {57362, "Pause"},
      {57363, "Menu"},
      {57376, "F13"},
      {57377, "F14"},
      {57378, "F15"},
      {57379, "F16"},
      {57380, "F17"},
      {57381, "F18"},
      {57382, "F19"},
      {57383, "F20"},
      {57384, "F21"},
      {57385, "F22"},
      {57386, "F23"},
      {57387, "F24"},
      {57388, "F25"},
      {57389, "F26"},
      {57390, "F27"},
      {57391, "F28"},
      {57392, "F29"},
      {57393, "F30"},
      {57394, "F31"},
      {57395, "F32"},
      {57396, "F33"},
      {57397, "F34"},
      {57398, "F35"},
      {57399, "KP 0"},
      {57400, "KP 1"},
      {57401, "KP 2"},
      {57402, "KP 3"},
      {57403, "KP 4"},
      {57404, "KP 5"},
      {57405, "KP 6"},
      {57406, "KP 7"},
      {57407, "KP 8"},
      {57408, "KP 9"},
      {57409, "KP ."},
      {57410, "KP /"},
      {57411, "KP *"},
      {57412, "KP -"},
      {57413, "KP +"},
      {57414, "KP Enter"},
      {57415, "KP ="},
      {57416, "KP ,"},
      {57417, "KP Left"},
      {57418, "KP Right"},
      {57419, "KP Up"},
      {57420, "KP Down"},
      {57421, "KP Page Up"},
      {57422, "KP Page Down"},
      {57423, "KP Home"},
      {57424, "KP End"},
      {57425, "KP Insert"},
      {57426, "KP Delete"},
      {57427, "KP Begin"},
      {57428, "Media Play"},
      {57429, "Media Pause"},
      {57430, "Media Play Pause"},
      {57431, "Media Reverse"},
      {57432, "Media Stop"},
      {57433, "Media Fast Forward"},
      {57434, "Media Rewind"},
      {57435, "Media Track Next"},
      {57436, "Media Track Previous"},
      {57437, "Media Record"},
      {57438, "Lower Volume"},
      {57439, "Raise Volume"},
      {57440, "Mute Volume"},
      {57441, "Left Shift"},
      {57442, "Left Ctrl"},
      {57443, "Left Alt"},
      {57444, "Left Super"},
      {57445, "Left Hyper"},
      {57446, "Left Meta"},
      {57447, "Right Shift"},
      {57448, "Right Ctrl"},
      {57449, "Right Alt"},
      {57450, "Right Super"},
      {57451, "Right Hyper"},
      {57452, "Right Meta"},
      {57453, "ISO Level 3 Shift"},
      {57454, "ISO Level 5 Shift"},
  };
  for (const Code& c : codes) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(nameOfBytes("\x1b[" + std::to_string(c.code) + "u"), c.name);
  }
  // The Begin key, as kitty sends it among the legacy forms.
  EXPECT_EQ(nameOfBytes("\x1b[57427~"), "KP Begin");
}

}  // namespace
}  // namespace keys
