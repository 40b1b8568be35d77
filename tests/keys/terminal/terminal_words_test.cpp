// The inspector's words for a terminal's keys, as the reader hands it the
// bytes: each step by which the decoder framed them and the value rules
// valued them, in their order, for every state and every meaning of a
// sequence.

#include "terminal_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "keystroke_steps.h"
#include "scripted_keyboard.h"
#include "terminal/reader.h"
#include "terminal/value.h"

namespace keys {
namespace {

using Steps = std::vector<std::string>;

// One typed input and what is expected of it. The bytes go to a ScriptedKeyboard, the reader
// frames them into keystrokes, and each keystroke's steps are compared word for word, in order,
// with the row's. A row has several keystrokes only where the earlier ones are no key press, such
// as a release; the value belongs to the last, the press that ended the reading.
struct Case {
  const char* name;
  // Each burst is a wait in milliseconds and the bytes that come after it, which is how a row
  // places bytes inside or outside the reader's 30 ms wait.
  std::vector<Burst> typed;
  std::vector<Steps> keystrokes;  // the words of each keystroke, to the key
  // A Latin-1 character's code is held as a signed byte: U+00E8 is 232, so 232 - 256 = -24. Keys
  // with no character, such as the arrows, have 0, and characters past U+00FF have '?'.
  int value;
};

// Reads each case's keystrokes as the program reads them, up to the first
// key press, and expects each one's words, and the key's value.
void expectWords(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedKeyboard keyboard(c.typed);
    const StepsToTheKey read = stepsToTheKey(keyboard);
    // A failure here returns from expectWords, so the rows after this one are not run; the trace
    // names the row that stopped it.
    ASSERT_TRUE(read.value.has_value()) << "no key in the bytes";
    EXPECT_EQ(read.keystrokes, c.keystrokes);
    EXPECT_EQ(read.value, c.value);
  }
}

// For keys longer than 32 bytes. ESC [ 97;1; takes 7 bytes, so the 32nd byte is the 25th of the
// thirty sixes, inside the third parameter, where kitty puts the text. There the key goes on,
// whereas a 32nd byte in the first parameter ends it.
const std::string kInTheThirdParameter =
    "its 32nd byte is in the sequence's third parameter: the key goes on to "
    "its final byte";
const std::string kEscape = "First: 1B is Escape";
const std::string kCsi = "Escape: [ starts CSI";
const std::string kSs3 = "Escape: O starts SS3";
// Must stay above kAlsoCtrlBracket and kAlsoCtrl3, which are built from it: strings at namespace
// scope in one source file are initialised in the order of their definitions.
const std::string kEveryTerminal =
    "seen in each X terminal tried; kitty's protocol and xterm's "
    "modifyOtherKeys tell them apart";
const std::string kAlsoCtrlBracket = "also Ctrl+[, " + kEveryTerminal;
const std::string kAlsoCtrl3 = "also Ctrl+3, " + kEveryTerminal;
// Follows a key's name with Meta in Alt's place, as in "also Meta+a, ". The rows where a whole key
// comes after Alt's Escape end on it; Alt+[ and Alt+O, which silence ends after the introducer, do
// not.
const std::string kMeta =
    "where Meta sends Escape as Alt does (xterm's metaSendsEscape, read in "
    "its manual); kitty's protocol tells them apart";
// Starts with a space because it is joined straight to a key's name, as in "also KP /".
const std::string kOnTheLinuxConsole =
    " on the Linux console's application keypad, read in its keyboard "
    "driver; no protocol tells them apart: the Linux console has none";

// Covers where a key ends: on one byte, on a final byte, on silence or on the 32nd byte. Alt's
// Escape starts the walk again from First, so Alt+a has the Escape's steps and then those of a,
// and keeps a's value of 97.
TEST(TerminalWords, TellsHowEachKindOfKeyIsFramed) {
  // Silence means different things by what came before it. ESC [ alone is Alt+[ with value 91, but
  // ESC [ 1;5 is a sequence cut short, with value 0. A NUL after ESC [ [ is a byte that came, so
  // it must not read as silence; the row appends it to a std::string, since a string built from a
  // literal would stop there. Alt+a splits its literal because the a would otherwise be taken as a
  // third hex digit of the escape.
  expectWords({
      {"a", {{0, "a"}}, {{"First: a is ASCII: the key is that byte"}}, 97},
      {"Ctrl+C",
       {{0, "\x03"}},
       {{"First: 03 is ASCII: the key is that byte"}},
       3},
      {"Escape alone",
       {{0, "\x1b"}},
       {{kEscape, "Escape: nothing within 30 ms: Escape alone",
         kAlsoCtrlBracket, kAlsoCtrl3}},
       27},
      {"Alt+a",
       {{0,
         "\x1b"
         "a"}},
       {{kEscape,
         "Escape: a: Alt with the key it starts, read again from First",
         "First: a is ASCII: the key is that byte", "also Meta+a, " + kMeta}},
       97},
      {"Alt+Escape",
       {{0, "\x1b\x1b"}},
       {{kEscape,
         "Escape: 1B: Alt with the key it starts, read again from First",
         kEscape, "Escape: nothing within 30 ms: Escape alone",
         "also Ctrl+Alt+[, " + kEveryTerminal,
         "also Ctrl+Alt+3, " + kEveryTerminal, "also Meta+Escape, " + kMeta}},
       27},
      {"Alt+[",
       {{0, "\x1b["}},
       {{kEscape, kCsi, "CSI: nothing within 30 ms: Alt+["}},
       '['},
      {"Alt+O",
       {{0, "\x1bO"}},
       {{kEscape, kSs3, "SS3: nothing within 30 ms: Alt+O"}},
       'O'},
      {"Linux console F1",
       {{0, "\x1b[[A"}},
       {{kEscape, kCsi, "CSI: [ starts the Linux console's F1-F5, A ends it",
         "F1 is a navigation or function key: 0"}},
       0},
      {"Linux console with a NUL, a byte that came",
       {{0, std::string("\x1b[[") + '\0'}},
       {{kEscape, kCsi, "CSI: [ starts the Linux console's F1-F5, 00 ends it",
         "a key this program does not know: 0"}},
       0},
      {"Linux console F1 cut short",
       {{0, "\x1b[["}},
       {{kEscape, kCsi,
         "CSI: [ starts the Linux console's F1-F5, then nothing within 30 "
         "ms: cut short, 0"}},
       0},
      {"a sequence cut short",
       {{0, "\x1b[1;5"}},
       {{kEscape, kCsi, "CSI: nothing within 30 ms: cut short, 0"}},
       0},
      {"a sequence still open at its 32nd byte",
       {{0, "\x1b[" + std::string(30, '1')}},
       {{kEscape, kCsi, "its 32nd byte ends the key: cut off, 0"}},
       0},
      {"a text of kitty's past the 32nd byte",
       {{0, "\x1b[97;1;" + std::string(30, '6') + "5u"}},
       {{kEscape, kCsi, kInTheThirdParameter,
         "CSI: parameters 97;1;, u ends it", "modifiers 1: none", "97 is a",
         "U+0061 is up to U+00FF: its Latin-1 code"}},
       'a'},
      {"a text of kitty's past the 32nd byte, after Alt's Escape",
       {{0, "\x1b\x1b[97;1;" + std::string(30, '6') + "5u"}},
       {{kEscape,
         "Escape: 1B: Alt with the key it starts, read again from First",
         kEscape, kCsi, kInTheThirdParameter,
         "CSI: parameters 97;1;, u ends it", "modifiers 1: none", "97 is a",
         "U+0061 is up to U+00FF: its Latin-1 code", "also Meta+a, " + kMeta}},
       'a'},
      {"a parameter that is no printable byte",
       {{0, "\x1b[1 q"}},
       {{kEscape, kCsi, "CSI: parameters 1 20, q ends it",
         "parameters that are not numbers: 0"}},
       0},
  });
}

// A Latin-1 character is valued by its code as a signed byte, and a byte that forms no UTF-8 by
// its own value likewise, so e grave is -24 both as C3 A8 and as E8 alone. Past U+00FF the value
// is '?'.
TEST(TerminalWords, TellsHowACharacterOrAnEightBitByteIsRead) {
  // Some lead bytes narrow the first continuation's range: A0-BF after E0 and 90-BF after F0 bar
  // overlong forms, 80-9F after ED bars surrogates, and 80-8F after F4 bars codes past U+10FFFF.
  // When a byte falls outside, the key is the lead alone: E0 80 gives 224 - 256 = -32. The A after
  // E2 A1 is written as a hex escape because a plain A would join the digits of the escape before
  // it.
  expectWords({
      {"e grave",
       {{0, "\xc3\xa8"}},
       {{"First: C3 leads UTF-8 with 1 continuation", "UTF-8: A8 ends U+00E8",
         "U+00E8 is up to U+00FF: its Latin-1 code"}},
       -24},
      {"y diaeresis, the last of Latin-1",
       {{0, "\xc3\xbf"}},
       {{"First: C3 leads UTF-8 with 1 continuation", "UTF-8: BF ends U+00FF",
         "U+00FF is up to U+00FF: its Latin-1 code"}},
       -1},
      {"the euro sign",
       {{0, "\xe2\x82\xac"}},
       {{"First: E2 leads UTF-8 with 2 continuations", "UTF-8: AC ends U+20AC",
         "U+20AC is past U+00FF: ?"}},
       '?'},
      {"an emoji",
       {{0, "\xf0\x9f\x98\x80"}},
       {{"First: F0 leads UTF-8 with 3 continuations, the first in 90-BF",
         "UTF-8: 80 ends U+1F600", "U+1F600 is past U+00FF: ?"}},
       '?'},
      {"an overlong form",
       {{0, "\xe0\x80"}},
       {{"First: E0 leads UTF-8 with 2 continuations, the first in A0-BF",
         "UTF-8: 80 is out of range: the key is the byte E0, signed"}},
       -32},
      {"a surrogate",
       {{0, "\xed\xa0\x80"}},
       {{"First: ED leads UTF-8 with 2 continuations, the first in 80-9F",
         "UTF-8: A0 is out of range: the key is the byte ED, signed"}},
       -19},
      {"past U+10FFFF",
       {{0, "\xf4\x90"}},
       {{"First: F4 leads UTF-8 with 3 continuations, the first in 80-8F",
         "UTF-8: 90 is out of range: the key is the byte F4, signed"}},
       -12},
      // The byte that broke it is named, not the continuation before it:
      // a Latin-1 terminal sends \xe2 \xa1 A for \xc3\xa2, \xc2\xa1 and A.
      {"a continuation, then a byte that is none",
       {{0, "\xe2\xa1\x41"}},
       {{"First: E2 leads UTF-8 with 2 continuations",
         "UTF-8: A is out of range: the key is the byte E2, signed"}},
       -30},
      {"Alt with e acute",
       {{0, "\x1b\xc3\xa9"}},
       {{kEscape,
         "Escape: C3: Alt with the key it starts, read again from First",
         "First: C3 leads UTF-8 with 1 continuation", "UTF-8: A9 ends U+00E9",
         "U+00E9 is up to U+00FF: its Latin-1 code",
         "also Meta+\xc3\xa9, " + kMeta}},
       -23},
      // UTF-8's bounds: the last code point of two bytes, the first of
      // three and of four, and the last of all.
      {"U+07FF",
       {{0, "\xdf\xbf"}},
       {{"First: DF leads UTF-8 with 1 continuation", "UTF-8: BF ends U+07FF",
         "U+07FF is past U+00FF: ?"}},
       '?'},
      {"U+0800",
       {{0, "\xe0\xa0\x80"}},
       {{"First: E0 leads UTF-8 with 2 continuations, the first in A0-BF",
         "UTF-8: 80 ends U+0800", "U+0800 is past U+00FF: ?"}},
       '?'},
      {"U+10000",
       {{0, "\xf0\x90\x80\x80"}},
       {{"First: F0 leads UTF-8 with 3 continuations, the first in 90-BF",
         "UTF-8: 80 ends U+10000", "U+10000 is past U+00FF: ?"}},
       '?'},
      {"U+10FFFF",
       {{0, "\xf4\x8f\xbf\xbf"}},
       {{"First: F4 leads UTF-8 with 3 continuations, the first in 80-8F",
         "UTF-8: BF ends U+10FFFF", "U+10FFFF is past U+00FF: ?"}},
       '?'},
      {"e grave from an 8-bit terminal, a lead alone",
       {{0, "\xe8"}},
       {{"First: E8 leads UTF-8 with 2 continuations",
         "UTF-8: nothing within 30 ms: the key is the byte E8, signed"}},
       -24},
      {"a byte that leads nothing",
       {{0, "\xc0"}},
       {{"First: C0 starts no UTF-8 character: the key is the byte C0, "
         "signed"}},
       -64},
  });
}

// A modifiers parameter is 1 plus a mask, with Shift 1, Alt 2, Ctrl 4 and Caps Lock 64: 7 is
// Alt+Ctrl, and 66 is Shift+Caps Lock. The steps show which field wins: the text typed comes
// before the shifted key, and the shifted key, where Shift is held, before the code itself. Ctrl
// turns to the base layout key when the code has no control code of its own.
TEST(TerminalWords, TellsWhatEachFormOfSequenceMeans) {
  // The closing step of the rows that come to A by different ways: Caps Lock, the shifted key,
  // Shift on the code alone, or the text.
  const std::string latin1A = "U+0041 is up to U+00FF: its Latin-1 code";
  // Ctrl turns c into 3, ? into 127, 2 into 0 and / into 31, but 1 has no control code and keeps
  // its own, 49. Of the codes that are no character, U+E020 is private use and U+110000 is past
  // the last code point, both 0, while a surrogate gives '?'. For SS3's keypad the final byte less
  // 40 hex is the character: u is 75, so 35, which is 5. X would come to 18 hex, which is not =,
  // so it is told as a case of its own.
  expectWords({
      {"Up",
       {{0, "\x1b[A"}},
       {{kEscape, kCsi, "CSI: A ends it",
         "Up is a navigation or function key: 0"}},
       0},
      {"Ctrl+Up",
       {{0, "\x1b[1;5A"}},
       {{kEscape, kCsi, "CSI: parameters 1;5, A ends it", "modifiers 5: Ctrl",
         "Up is a navigation or function key: 0"}},
       0},
      {"rxvt's Shift+F5",
       {{0, "\x1b[15$"}},
       {{kEscape, kCsi, "CSI: parameters 15, $ ends it", "$ is F5 with Shift",
         "F5 is a navigation or function key: 0"}},
       0},
      // urxvt's Alt with the cursor keys, as urxvt 9.30 sent them: Alt's
      // Escape before the key, and its Ctrl in SS3's small letter. The
      // final byte stands for Ctrl alone, not for the Alt of the Escape.
      {"urxvt's Alt+Up",
       {{0, "\x1b\x1b[A"}},
       {{kEscape,
         "Escape: 1B: Alt with the key it starts, read again from First",
         kEscape, kCsi, "CSI: A ends it",
         "Up is a navigation or function key: 0", "also Meta+Up, " + kMeta}},
       0},
      {"urxvt's Ctrl+Alt+Up",
       {{0, "\x1b\x1bOa"}},
       {{kEscape,
         "Escape: 1B: Alt with the key it starts, read again from First",
         kEscape, kSs3, "SS3: a ends it", "a is Up with Ctrl",
         "Up is a navigation or function key: 0",
         "also Ctrl+Meta+Up, " + kMeta}},
       0},
      {"Shift+F5",
       {{0, "\x1b[15;2~"}},
       {{kEscape, kCsi, "CSI: parameters 15;2, ~ ends it", "modifiers 2: Shift",
         "F5 is a navigation or function key: 0"}},
       0},
      {"Shift+Tab",
       {{0, "\x1b[Z"}},
       {{kEscape, kCsi, "CSI: Z ends it", "Z is Shift+Tab: Tab"}},
       9},
      {"Ctrl+c as CSI u",
       {{0, "\x1b[99;5u"}},
       {{kEscape, kCsi, "CSI: parameters 99;5, u ends it", "modifiers 5: Ctrl",
         "99 is c", "Ctrl makes c 3"}},
       3},
      {"Ctrl+c by modifyOtherKeys",
       {{0, "\x1b[27;5;99~"}},
       {{kEscape, kCsi, "CSI: parameters 27;5;99, ~ ends it",
         "modifyOtherKeys: 99 is c", "modifiers 5: Ctrl", "Ctrl makes c 3"}},
       3},
      {"Ctrl+? as CSI u",
       {{0, "\x1b[63;5u"}},
       {{kEscape, kCsi, "CSI: parameters 63;5, u ends it", "modifiers 5: Ctrl",
         "63 is ?", "Ctrl makes ? 127"}},
       127},
      {"Ctrl+2, 0 as with no protocol",
       {{0, "\x1b[50;5u"}},
       {{kEscape, kCsi, "CSI: parameters 50;5, u ends it", "modifiers 5: Ctrl",
         "50 is 2", "Ctrl makes 2 0"}},
       0},
      {"Ctrl+1, which has no control code",
       {{0, "\x1b[49;5u"}},
       {{kEscape, kCsi, "CSI: parameters 49;5, u ends it", "modifiers 5: Ctrl",
         "49 is 1", "Ctrl makes no control code of 1",
         "U+0031 is up to U+00FF: its Latin-1 code"}},
       '1'},
      {"Ctrl with Cyrillic es, by its base layout key",
       {{0, "\x1b[1089::99;5u"}},
       {{kEscape, kCsi, "CSI: parameters 1089::99;5, u ends it",
         "modifiers 5: Ctrl", "1089 is U+0441",
         "Ctrl makes no control code of U+0441", "99 is the base layout key, c",
         "Ctrl makes c 3"}},
       3},
      {"Ctrl+/ by modifyOtherKeys, as xterm's table has it",
       {{0, "\x1b[27;5;47~"}},
       {{kEscape, kCsi, "CSI: parameters 27;5;47, ~ ends it",
         "modifyOtherKeys: 47 is /", "modifiers 5: Ctrl", "Ctrl makes / 31"}},
       31},
      {"a with Caps Lock",
       {{0, "\x1b[97;65u"}},
       {{kEscape, kCsi, "CSI: parameters 97;65, u ends it",
         "modifiers 65: Caps Lock", "97 is a", "Caps Lock makes a A", latin1A}},
       65},
      {"Shift+a with Caps Lock, by its shifted key",
       {{0, "\x1b[97:65;66u"}},
       {{kEscape, kCsi, "CSI: parameters 97:65;66, u ends it",
         "modifiers 66: Shift+Caps Lock", "Shift held: the shifted key 65, A",
         "Caps Lock makes the shifted A a",
         "U+0061 is up to U+00FF: its Latin-1 code"}},
       'a'},
      {"Shift+a with Caps Lock, by its code alone",
       {{0, "\x1b[97;66u"}},
       {{kEscape, kCsi, "CSI: parameters 97;66, u ends it",
         "modifiers 66: Shift+Caps Lock", "97 is a",
         "Shift and Caps Lock together leave a",
         "U+0061 is up to U+00FF: its Latin-1 code"}},
       'a'},
      {"Shift+a by its shifted key",
       {{0, "\x1b[97:65;2u"}},
       {{kEscape, kCsi, "CSI: parameters 97:65;2, u ends it",
         "modifiers 2: Shift", "Shift held: the shifted key 65, A", latin1A}},
       65},
      {"Shift+a by its code alone",
       {{0, "\x1b[97;2u"}},
       {{kEscape, kCsi, "CSI: parameters 97;2, u ends it", "modifiers 2: Shift",
         "97 is a", "Shift makes a A", latin1A}},
       65},
      {"Shift then Shift+a by the text, every flag of kitty's",
       {{0, "\x1b[57441u\x1b[97:65;2;65u"}},
       {{kEscape, kCsi, "CSI: parameters 57441, u ends it",
         "57441 is Left Shift alone: no key press"},
        {kEscape, kCsi, "CSI: parameters 97:65;2;65, u ends it",
         "modifiers 2: Shift", "65 is the text it typed: A", latin1A}},
       65},
      {"the release of a, then Enter",
       {{0, "\x1b[97;1:3u\x1b[13u"}},
       {{kEscape, kCsi, "CSI: parameters 97;1:3, u ends it",
         "event type 3: a release, no key press"},
        {kEscape, kCsi, "CSI: parameters 13, u ends it", "13 is Enter",
         "U+000D is up to U+00FF: its Latin-1 code"}},
       13},
      {"Caps Lock alone, then Ctrl+Alt+a",
       {{0, "\x1b[57358;65u\x1b[97;7u"}},
       {{kEscape, kCsi, "CSI: parameters 57358;65, u ends it",
         "57358 is Caps Lock alone: no key press"},
        {kEscape, kCsi, "CSI: parameters 97;7, u ends it",
         "modifiers 7: Alt+Ctrl", "97 is a", "Ctrl makes a 1"}},
       1},
      {"kitty's keypad 1",
       {{0, "\x1b[57400u"}},
       {{kEscape, kCsi, "CSI: parameters 57400, u ends it",
         "57400 is the keypad's 1",
         "U+0031 is up to U+00FF: its Latin-1 code"}},
       '1'},
      {"an event type none of kitty's",
       {{0, "\x1b[97;1:4u"}},
       {{kEscape, kCsi, "CSI: parameters 97;1:4, u ends it",
         "event type 4: none of kitty's, 0"}},
       0},
      {"no key code",
       {{0, "\x1b[;5u"}},
       {{kEscape, kCsi, "CSI: parameters ;5, u ends it",
         "no key code, or modifiers that are no mask: 0"}},
       0},
      {"a private parameter",
       {{0, "\x1b[?1u"}},
       {{kEscape, kCsi, "CSI: parameters ?1, u ends it",
         "parameters that are not numbers: 0"}},
       0},
      {"kitty's F13, a private use code",
       {{0, "\x1b[57376u"}},
       {{kEscape, kCsi, "CSI: parameters 57376, u ends it", "57376 is U+E020",
         "U+E020 is private use, a function key's: 0"}},
       0},
      {"a surrogate's code, which is no character",
       {{0, "\x1b[55296u"}},
       {{kEscape, kCsi, "CSI: parameters 55296, u ends it", "55296 is U+D800",
         "U+D800 is past U+00FF: ?"}},
       '?'},
      {"a code past U+10FFFF",
       {{0, "\x1b[1114112u"}},
       {{kEscape, kCsi, "CSI: parameters 1114112, u ends it",
         "1114112 is U+110000", "U+110000 is past U+10FFFF: 0"}},
       0},
      {"keypad 5 in application mode",
       {{0, "\x1bOu"}},
       {{kEscape, kSs3, "SS3: u ends it", "u less 40 hex is the keypad's 5"}},
       '5'},
      {"keypad Enter in application mode",
       {{0, "\x1bOM"}},
       {{kEscape, kSs3, "SS3: M ends it",
         "M less 40 hex is the keypad's Enter"}},
       13},
      {"keypad = in application mode",
       {{0, "\x1bOX"}},
       {{kEscape, kSs3, "SS3: X ends it", "X is the keypad's ="}},
       '='},
      {"Shift+F1 as SS3",
       {{0, "\x1bO2P"}},
       {{kEscape, kSs3, "SS3: parameters 2, P ends it",
         "F1 is a navigation or function key: 0"}},
       0},
      {"keypad 5 with Num Lock off",
       {{0, "\x1bOE"}},
       {{kEscape, kSs3, "SS3: E ends it",
         "Begin is a navigation or function key: 0"}},
       0},
  });
}

// 256 is 1 plus 255, the eight named bits all set, while 257 is 1 plus 256, a bit beyond them,
// told as others; 258 adds Shift to that. Up keeps the value 0 under such modifiers, but in the
// row with 256 Ctrl still makes a 1.
TEST(TerminalWords, SayWhatUnusualParametersMake) {
  // Parameters that are not numbers end the key at 0 with no further step, even before an A that
  // would otherwise make it Up. Modifiers of 0 get no step of their own: Up is still Up, while
  // code 97 makes no key.
  expectWords({
      // An intermediate byte among a CSI sequence's parameters makes them
      // no numbers; SS3 takes none, and ends at one.
      {"an intermediate byte in CSI",
       {{0, "\x1b[1!A"}},
       {{kEscape, kCsi, "CSI: parameters 1!, A ends it",
         "parameters that are not numbers: 0"}},
       0},
      {"a space among the parameters, shown by its code",
       {{0, "\x1b[1 2A"}},
       {{kEscape, kCsi, "CSI: parameters 1 20 2, A ends it",
         "parameters that are not numbers: 0"}},
       0},
      {"an intermediate byte after SS3",
       {{0, "\x1bO x"}},
       {{kEscape, kSs3, "SS3: 20 ends it",
         "a key this program does not know: 0"}},
       0},
      // Modifiers past the eight that kitty's protocol names.
      {"modifiers 257, no modifier named",
       {{0, "\x1b[1;257A"}},
       {{kEscape, kCsi, "CSI: parameters 1;257, A ends it",
         "modifiers 257: others", "Up is a navigation or function key: 0"}},
       0},
      {"modifiers 258, Shift and more",
       {{0, "\x1b[1;258A"}},
       {{kEscape, kCsi, "CSI: parameters 1;258, A ends it",
         "modifiers 258: Shift and others",
         "Up is a navigation or function key: 0"}},
       0},
      {"modifiers 256, every one named",
       {{0, "\x1b[97;256u"}},
       {{kEscape, kCsi, "CSI: parameters 97;256, u ends it",
         "modifiers 256: Shift+Alt+Ctrl+Super+Hyper+Meta+Caps Lock+Num Lock",
         "97 is a", "Shift and Caps Lock together leave a", "Ctrl makes a 1"}},
       1},
      // A modifiers parameter of 0 is 1 plus no mask: a legacy key takes
      // none from it, and kitty's and modifyOtherKeys' forms make no key.
      {"modifiers 0 with a legacy key",
       {{0, "\x1b[1;0A"}},
       {{kEscape, kCsi, "CSI: parameters 1;0, A ends it",
         "Up is a navigation or function key: 0"}},
       0},
      {"modifiers 0 in kitty's form",
       {{0, "\x1b[97;0u"}},
       {{kEscape, kCsi, "CSI: parameters 97;0, u ends it",
         "no key code, or modifiers that are no mask: 0"}},
       0},
      {"modifiers 0 by modifyOtherKeys",
       {{0, "\x1b[27;0;97~"}},
       {{kEscape, kCsi, "CSI: parameters 27;0;97, ~ ends it",
         "no key code, or modifiers that are no mask: 0"}},
       0},
  });
}

// The reading that the decoder chose gives the value, and its steps come first; the console's key
// is added after them and changes nothing. The final byte l is 6C, less 40 hex 2C, so the value
// stays ',' though the console means KP + by it.
TEST(TerminalWords, NameBothReadingsOfTheLinuxConsolesApplicationKeypad) {
  // Its keypad sends the VT100's, which are xterm's F1-F4 and keypad comma.
  expectWords({
      {"F1, or Num Lock",
       {{0, "\x1bOP"}},
       {{kEscape, kSs3, "SS3: P ends it",
         "F1 is a navigation or function key: 0",
         "also Num Lock" + kOnTheLinuxConsole}},
       0},
      {"F2, or KP /",
       {{0, "\x1bOQ"}},
       {{kEscape, kSs3, "SS3: Q ends it",
         "F2 is a navigation or function key: 0",
         "also KP /" + kOnTheLinuxConsole}},
       0},
      {"F3, or KP *",
       {{0, "\x1bOR"}},
       {{kEscape, kSs3, "SS3: R ends it",
         "F3 is a navigation or function key: 0",
         "also KP *" + kOnTheLinuxConsole}},
       0},
      {"F4, or KP -",
       {{0, "\x1bOS"}},
       {{kEscape, kSs3, "SS3: S ends it",
         "F4 is a navigation or function key: 0",
         "also KP -" + kOnTheLinuxConsole}},
       0},
      {"KP comma, or KP +",
       {{0, "\x1bOl"}},
       {{kEscape, kSs3, "SS3: l ends it", "l less 40 hex is the keypad's ,",
         "also KP +" + kOnTheLinuxConsole}},
       ','},
  });
}

// The other readings come after the step that decided the key, in a fixed order, since the lists
// are compared in order. They leave the value alone: Enter stays 13 though Ctrl+m, Ctrl+Enter and
// Shift+Enter are named beside it.
TEST(TerminalWords, TellEachOtherReadingWithTheTerminalsThatSendIt) {
  // Enter's three, each sent by every X terminal tried; Backspace's two,
  // the second by some of them only; Home's and End's, told apart by no
  // protocol.
  const std::string vt220Seen = "seen in xterm, urxvt, mlterm, tmux and screen";
  // Closes the readings of Home and End, where kEveryTerminal's closing words, that two protocols
  // tell the keys apart, would not hold.
  const std::string noProtocol = "no protocol tells them apart";
  expectWords({
      {"Enter",
       {{0, "\r"}},
       {{"First: 0D is ASCII: the key is that byte",
         "also Ctrl+m, " + kEveryTerminal, "also Ctrl+Enter, " + kEveryTerminal,
         "also Shift+Enter, " + kEveryTerminal}},
       13},
      {"Backspace",
       {{0, "\x7f"}},
       {{"First: 7F is ASCII: the key is that byte",
         "also Ctrl+8, " + kEveryTerminal,
         "also Ctrl+?, seen in xterm, kitty, xfce4-terminal, tmux and screen "
         "(urxvt, st, alacritty and mlterm send ?); kitty's protocol and "
         "xterm's modifyOtherKeys tell them apart"}},
       127},
      // The VT220's Find and Select, whose bytes are Home's and End's as
      // the decoder reads them: no protocol tells them apart.
      {"Home, or Find",
       {{0, "\x1b[1~"}},
       {{kEscape, kCsi, "CSI: parameters 1, ~ ends it",
         "Home is a navigation or function key: 0",
         "also Find, " + vt220Seen +
             "; Home is ESC [ H in xterm and mlterm, ESC [ 7 ~ in urxvt; " +
             noProtocol}},
       0},
      {"End, or Select",
       {{0, "\x1b[4~"}},
       {{kEscape, kCsi, "CSI: parameters 4, ~ ends it",
         "End is a navigation or function key: 0",
         "also Select, " + vt220Seen +
             "; End is ESC [ F in xterm and mlterm, ESC [ 8 ~ in urxvt; " +
             noProtocol}},
       0},
  });
}

// One row a rule: bytes that it values, the words from the step it
// finishes on, and the value it gives.
TEST(TerminalWords, SayWhatTheRuleThatDecidedMakesOfTheKey) {
  using terminal::ValueRule;
  struct Row {
    ValueRule rule;
    std::string bytes;
    // Holds just the end of the steps: the UTF-8 row leaves out the step in which C3 leads, and
    // the test compares as many steps from the end as are given here. It must not be empty, since
    // the trace takes its last element.
    Steps words;
    // Empty for a keystroke that is no key press, a release or a modifier alone. That is not the
    // same as 0, which a press with no character has.
    std::optional<int> value;
  };
  // The bytes are such that a different rule decides each row. ESC O and ESC O 5 both end on
  // silence, but the first is the introducer alone and gives 'O', while the second has a parameter
  // and is incomplete, at 0. ESC [ and thirty 1s are 32 bytes, the length at which the key is cut
  // off.
  const Row rows[] = {
      {ValueRule::kByte, "a", {"First: a is ASCII: the key is that byte"}, 97},
      {ValueRule::kEightBit,
       "\xc0",
       {"First: C0 starts no UTF-8 character: the key is the byte C0, signed"},
       -64},
      {ValueRule::kUtf8,
       "\xc3\xa9",
       {"UTF-8: A9 ends U+00E9", "U+00E9 is up to U+00FF: its Latin-1 code"},
       -23},
      {ValueRule::kEscape,
       "\x1b",
       {"Escape: nothing within 30 ms: Escape alone", kAlsoCtrlBracket,
        kAlsoCtrl3},
       27},
      {ValueRule::kIntroducer,
       "\x1bO",
       {"SS3: nothing within 30 ms: Alt+O"},
       'O'},
      {ValueRule::kRelease,
       "\x1b[97;1:3u",
       {"event type 3: a release, no key press"},
       std::nullopt},
      {ValueRule::kModifierAlone,
       "\x1b[57442;5u",
       {"57442 is Left Ctrl alone: no key press"},
       std::nullopt},
      {ValueRule::kFault,
       "\x1b[?1u",
       {"parameters that are not numbers: 0"},
       0},
      {ValueRule::kNamedKey,
       "\x1bOa",
       {"SS3: a ends it", "a is Up with Ctrl",
        "Up is a navigation or function key: 0"},
       0},
      {ValueRule::kUnknownKey,
       "\x1b[1;5X",
       {"modifiers 5: Ctrl", "a key this program does not know: 0"},
       0},
      {ValueRule::kShiftTab, "\x1b[Z", {"Z is Shift+Tab: Tab"}, 9},
      {ValueRule::kKeypad, "\x1bOy", {"y less 40 hex is the keypad's 9"}, '9'},
      {ValueRule::kCharacter,
       "\x1b[99;5u",
       {"modifiers 5: Ctrl", "99 is c", "Ctrl makes c 3"},
       3},
      {ValueRule::kIncomplete,
       "\x1bO5",
       {"SS3: nothing within 30 ms: cut short, 0"},
       0},
      {ValueRule::kTruncated,
       "\x1b[" + std::string(30, '1'),
       {"its 32nd byte ends the key: cut off, 0"},
       0},
  };
  // Walks the enumerators as integers, which needs them to run without gaps from kByte to
  // kTruncated. A rule added between the two has to have a row here; one added after kTruncated is
  // not looked at unless the bound moves too.
  for (auto rule = static_cast<int>(ValueRule::kByte);
       rule <= static_cast<int>(ValueRule::kTruncated); ++rule) {
    SCOPED_TRACE("rule " + std::to_string(rule));
    int found = 0;
    for (const Row& row : rows) {
      // Counts the rows instead of stopping at the first, so that a second row for a rule is
      // caught as well as a missing one.
      found += static_cast<int>(row.rule) == rule ? 1 : 0;
    }
    EXPECT_EQ(found, 1) << "a rule with no row, or with more than one";
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.words.back());
    ScriptedKeyboard keyboard({{0, row.bytes}});
    // Reads one keystroke directly, because stepsToTheKey reads on past a release or a modifier
    // alone in search of a press, and those rows have none.
    const std::optional<terminal::Keystroke> keystroke =
        terminal::readKeystroke(keyboard);
    ASSERT_TRUE(keystroke.has_value());
    const terminal::Valued valued = terminal::valueOf(keystroke->key);
    EXPECT_EQ(static_cast<int>(valued.rule), static_cast<int>(row.rule));
    EXPECT_EQ(valued.value, row.value);
    const Steps steps = stepsOf(keyboard.takenFrom(0), keystroke->key, valued);
    // Guards the subtraction below: with fewer steps than words it would point before the first
    // step, which is undefined behaviour.
    ASSERT_GE(steps.size(), row.words.size());
    // Takes the tail of the steps. For C3 A9 there are three steps and two words, so the
    // comparison starts at the second step. The cast makes the count signed, as iterator
    // arithmetic takes it.
    EXPECT_EQ(
        Steps(steps.end() - static_cast<long>(row.words.size()), steps.end()),
        row.words);
  }
}

// The character set does not change how the byte is framed: E9 is still tried as a UTF-8 lead with
// 2 continuations, and once the wait runs out it is a byte, named by the terminal's set. The words
// show the character in UTF-8, as C3 A9, though the set is Latin-1.
TEST(TerminalWords, SayWhatAByteIsInTheTerminalsCharacterSet) {
  CharacterSet latin1;
  latin1.name = "ISO-8859-1";
  // The table starts at byte 80 hex, so E9 is at index 69 hex, 105. It is the one entry that this
  // test fills.
  latin1.eightBit.at(0xE9 - 0x80) = U'\u00e9';
  ScriptedKeyboard keyboard({{0, "\xe9"}});
  const std::optional<terminal::Keystroke> keystroke =
      terminal::readKeystroke(keyboard);
  ASSERT_TRUE(keystroke.has_value());
  // The fourth argument may be left out, as the test of the rules does. With it the step gains the
  // character and the set's name, where otherwise it would give just the byte, signed.
  EXPECT_EQ(stepsOf(keyboard.takenFrom(0), keystroke->key,
                    terminal::valueOf(keystroke->key), latin1),
            (Steps{"First: E9 leads UTF-8 with 2 continuations",
                   "UTF-8: nothing within 30 ms: the key is the byte E9, "
                   "\xc3\xa9 in ISO-8859-1, signed"}));
}

TEST(TerminalWords, TellsOnlyTheLookThatFoundTheKey) {
  // The reader looks at the bytes after each one; only its last look, the
  // one that found the key, is told, once.
  const Steps up = {kEscape, kCsi, "CSI: A ends it",
                    "Up is a navigation or function key: 0"};
  // A gap of 29 ms is inside the wait, so the three pieces make one Up, and the earlier looks, at
  // ESC and at ESC [, leave no words behind. At 31 ms the wait is over: Escape is told alone, with
  // 27, and the a is no part of it.
  expectWords({
      {"Up in three pieces", {{0, "\x1b"}, {29, "["}, {29, "A"}}, {up}, 0},
      {"Escape, then a after the wait",
       {{0, "\x1b"}, {31, "a"}},
       {{kEscape, "Escape: nothing within 30 ms: Escape alone",
         kAlsoCtrlBracket, kAlsoCtrl3}},
       27},
  });
}

}  // namespace
}  // namespace keys
