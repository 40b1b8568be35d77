// The framing of one key: single bytes, Escape alone and with Alt, where a
// sequence ends, what a sequence cut short or one past the bound of 32
// bytes takes, and what is left unread.

#include "framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder_cases.h"
#include "keys.h"
#include "terminal/value.h"

namespace terminal {
namespace {

TEST(TerminalDecoder, GivesASingleByteItsOwnValue) {
  expectKeys({
      {"a", {{0, "a"}}, 97, ""},
      {"Enter", {{0, "\r"}}, 13, ""},
      {"Ctrl+J", {{0, "\n"}}, 10, ""},
      {"Ctrl+C", {{0, "\x03"}}, 3, ""},
      {"Ctrl+@", {{0, std::string(1, '\0')}}, 0, ""},
      {"Backspace as DEL", {{0, "\x7f"}}, 127, ""},
      {"Backspace as Ctrl+H", {{0, "\b"}}, 8, ""},
      {"Tab", {{0, "\t"}}, 9, ""},
  });
}

TEST(TerminalDecoder, TellsEscapeAloneAfterTheWait) {
  expectKeys({
      {"Escape", {{0, "\x1b"}}, 27, ""},
      {"Escape, then a after the wait", {{0, "\x1b"}, {31, "a"}}, 27, "a"},
      {"Escape, then a at the wait's end", {{0, "\x1b"}, {30, "a"}}, 97, ""},
      {"Escape, then [A after the wait", {{0, "\x1b"}, {31, "[A"}}, 27, "[A"},
  });
}

TEST(TerminalDecoder, GivesZeroForNavigationAndFunctionKeys) {
  expectKeys({
      {"Up", {{0, "\x1b[A"}}, 0, ""},
      {"Home", {{0, "\x1b[H"}}, 0, ""},
      {"Delete", {{0, "\x1b[3~"}}, 0, ""},
      {"Page Down", {{0, "\x1b[6~"}}, 0, ""},
      {"F5", {{0, "\x1b[15~"}}, 0, ""},
      {"F12", {{0, "\x1b[24~"}}, 0, ""},
      {"Ctrl+Up", {{0, "\x1b[1;5A"}}, 0, ""},
      {"Shift+F5", {{0, "\x1b[15;2~"}}, 0, ""},
      {"rxvt Shift+F3", {{0, "\x1b[25$"}}, 0, ""},
      {"rxvt Ctrl+Insert", {{0, "\x1b[2^"}}, 0, ""},
      {"rxvt Shift+Up", {{0, "\x1b[a"}}, 0, ""},
      {"Linux console F1", {{0, "\x1b[[A"}}, 0, ""},
      {"Linux console F5", {{0, "\x1b[[E"}}, 0, ""},
      {"SS3 F1", {{0, "\x1bOP"}}, 0, ""},
      {"SS3 Up", {{0, "\x1bOA"}}, 0, ""},
      {"SS3 Shift+F1", {{0, "\x1bO2P"}}, 0, ""},
      {"SS3 Ctrl+F1, two parameters", {{0, "\x1bO1;5Px"}}, 0, "x"},
      // SS3 takes parameter bytes only: an intermediate one ends it.
      {"SS3 with an intermediate byte", {{0, "\x1bO x"}}, 0, "x"},
  });
}

TEST(TerminalDecoder, WaitsForEachByteOfASequenceThatArrivesApart) {
  expectKeys({
      {"Up in pieces", {{0, "\x1b"}, {29, "["}, {29, "A"}}, 0, ""},
      {"Ctrl+Up in pieces",
       {{0, "\x1b[1"}, {20, ";"}, {20, "5"}, {29, "A"}},
       0,
       ""},
      {"e grave in pieces", {{0, "\xc3"}, {29, "\xa8"}}, -24, ""},
      {"Alt+a in pieces", {{0, "\x1b"}, {29, "a"}}, 97, ""},
      // A byte at the wait's very end is still in time; one later is not.
      {"Up, [A at the wait's end", {{0, "\x1b"}, {30, "[A"}}, 0, ""},
      {"Up, A at the wait's end", {{0, "\x1b["}, {30, "A"}}, 0, ""},
      {"Up, A after the wait", {{0, "\x1b["}, {31, "A"}}, 91, "A"},
      {"Ctrl+Up, the last byte at the wait's end",
       {{0, "\x1b[1;5"}, {30, "A"}},
       0,
       ""},
      {"Ctrl+Up, the last byte after the wait",
       {{0, "\x1b[1;5"}, {31, "A"}},
       0,
       "A"},
      {"e grave, the end at the wait's end",
       {{0, "\xc3"}, {30, "\xa8"}},
       -24,
       ""},
      {"e grave, the end after the wait",
       {{0, "\xc3"}, {31, "\xa8"}},
       -61,
       "\xa8"},
      {"euro sign, each byte at the wait's end",
       {{0, "\xe2"}, {30, "\x82"}, {30, "\xac"}},
       63,
       ""},
  });
}

TEST(TerminalDecoder, TakesAltWithAKeyAsThatKey) {
  expectKeys({
      {"Alt+a",
       {{0,
         "\x1b"
         "a"}},
       97,
       ""},
      {"Alt+Enter", {{0, "\x1b\r"}}, 13, ""},
      {"Alt+Up", {{0, "\x1b\x1b[A"}}, 0, ""},
      {"Alt+Escape", {{0, "\x1b\x1b"}}, 27, ""},
      {"Alt+e grave", {{0, "\x1b\xc3\xa8"}}, -24, ""},
      {"Alt+[", {{0, "\x1b["}}, 91, ""},
      {"Alt+O", {{0, "\x1bO"}}, 79, ""},
  });
}

TEST(TerminalDecoder, TakesOnlyWhatASequenceCutShortBrought) {
  expectKeys({
      {"ESC [ 1 and nothing", {{0, "\x1b[1"}}, 0, ""},
      {"ESC [ 1 ; and nothing", {{0, "\x1b[1;"}}, 0, ""},
      {"ESC [ [ and nothing", {{0, "\x1b[["}}, 0, ""},
      {"ESC [ 1, then A after the wait", {{0, "\x1b[1"}, {31, "A"}}, 0, "A"},
  });
}

TEST(TerminalDecoder, LeavesTypeAheadUnread) {
  expectKeys({
      {"two letters", {{0, "ab"}}, 97, "b"},
      {"Up then x", {{0, "\x1b[Ax"}}, 0, "x"},
      {"F5 then Up", {{0, "\x1b[15~\x1b[A"}}, 0, "\x1b[A"},
      {"SS3 F1 then a", {{0, "\x1bOPa"}}, 0, "a"},
      {"rxvt Shift+F3 then x", {{0, "\x1b[25$x"}}, 0, "x"},
      {"rxvt Shift+F3 then Up", {{0, "\x1b[25$\x1b[A"}}, 0, "\x1b[A"},
      {"e grave then z", {{0, "\xc3\xa8z"}}, -24, "z"},
      {"Enter then a newline", {{0, "\r\n"}}, 13, "\n"},
      {"Alt+a then b",
       {{0,
         "\x1b"
         "ab"}},
       97,
       "b"},
  });
}

TEST(TerminalDecoder, CutsOffAnEndlessSequenceAfterThirtyTwoBytes) {
  const std::string parameters(100, '1');
  // Past the bound with two ; but an intermediate byte among them: no
  // parameter follows an intermediate, so this is no third parameter.
  std::string afterAnIntermediate = "\x1b[97;1;65 ";
  for (int i = 0; i < 20; ++i) {
    afterAnIntermediate += ":66";
  }
  std::vector<Burst> trickle = {{0, "\x1b["}};
  for (int i = 0; i < 100; ++i) {
    trickle.push_back({29, "1"});
  }
  expectKeys({
      {"parameters at once",
       {{0, "\x1b[" + parameters}},
       0,
       std::string(70, '1')},
      {"parameters each within the wait", trickle, 0, std::string(70, '1')},
      {"escapes", {{0, std::string(40, '\x1b')}}, 0, std::string(8, '\x1b')},
      // So many Alts that their Escapes reach the bound, with no room for
      // a long key after them.
      {"escapes, then a text of kitty's past the bound",
       {{0, std::string(31, '\x1b') + "[97;1;65u"}},
       0,
       "97;1;65u"},
      {"escapes up to the bound, then a text of kitty's",
       {{0, std::string(32, '\x1b') + "[97;1;65u"}},
       0,
       "[97;1;65u"},
      {"one ; among the parameters",
       {{0, "\x1b[1;" + parameters}},
       0,
       std::string(72, '1')},
      {"SS3 with two ; among its parameters",
       {{0, "\x1bO1;2;" + parameters}},
       0,
       std::string(74, '1')},
      {"an intermediate byte before the bound",
       {{0, afterAnIntermediate + "u"}},
       0,
       afterAnIntermediate.substr(32) + "u"},
      {"just within the bound",
       {{0, "\x1b[" + std::string(29, '1') + "~x"}},
       0,
       "x"},
  });
}

TEST(TerminalDecoder, TakesAKeyWithALongTextWholeAsItsFirstCodePoint) {
  // kitty's text may hold many code points, and run past the 32 bytes that
  // a key may take otherwise: the key is still one, its text's first code
  // point, however long it goes on.
  std::string manyCodePoints;
  for (int i = 0; i < 20; ++i) {
    manyCodePoints += ":769";
  }
  const std::string longText = "\x1b[101;1;101" + manyCodePoints + "u";
  std::vector<Burst> trickle = {{0, "\x1b[97;1;65"}};
  for (int i = 0; i < 20; ++i) {
    trickle.push_back({29, ":66"});
  }
  trickle.push_back({29, "ux"});
  // The first code point's digits across the bound: 27 bytes before it.
  const std::string acrossTheBound =
      "\x1b[" + std::string(20, '0') + "97;1;0000065:66:67:68u";
  // 48 bytes, 16 past the bound.
  const std::string just48 =
      "\x1b[101;1;101:769:769:769:769:769:769:769:769:769u";
  expectKeys({
      {"e and acute accents", {{0, longText}}, 101, ""},
      {"then a key", {{0, longText + "\x1b[A"}}, 101, "\x1b[A"},
      {"48 bytes", {{0, just48}}, 101, ""},
      // Alt's Escape before it: Alt with the same key, read to its end.
      {"48 bytes after Alt's Escape", {{0, "\x1b" + just48}}, 101, ""},
      {"after Alt's Escape, then a key",
       {{0, "\x1b" + longText + "\x1b[A"}},
       101,
       "\x1b[A"},
      {"after Alt's Escape, each code point within the wait",
       [&trickle] {
         std::vector<Burst> withAlt = trickle;
         withAlt.front().bytes.insert(0, "\x1b");
         return withAlt;
       }(),
       65, "x"},
      {"after Alt's Escape, the first code point cut by the bound",
       {{0, "\x1b" + acrossTheBound}},
       97,
       ""},
      {"each code point within the wait", trickle, 65, "x"},
      {"the first code point cut by the bound, the key's code instead",
       {{0, acrossTheBound}},
       97,
       ""},
      {"cut short past the bound, a function key",
       {{0, "\x1b[97;1;65" + manyCodePoints}},
       0,
       ""},
      {"cut short past the bound, then a key after the wait",
       {{0, "\x1b[97;1;65" + manyCodePoints}, {31, "x"}},
       0,
       "x"},
      {"ending in a byte out of place, taken with it",
       {{0, "\x1b[97;1;65" + manyCodePoints + "\x1bx"}},
       0,
       "x"},
  });
}

TEST(TerminalDecoder, NeedsMoreOnlyWhileAKeyIsIncomplete) {
  const auto* bytes = reinterpret_cast<const unsigned char*>("\x1b[15~a");
  for (std::size_t size = 1; size < 5; ++size) {
    SCOPED_TRACE(size);
    Key partial;
    EXPECT_EQ(frameKey(bytes, size, false, partial).outcome,
              Framing::kNeedMore);
    Key key;
    const Framing cut = frameKey(bytes, size, true, key);
    EXPECT_EQ(cut.outcome, Framing::kKey);
    EXPECT_EQ(cut.length, size);
  }
  Key key;
  const Framing whole = frameKey(bytes, 6, false, key);
  EXPECT_EQ(whole.outcome, Framing::kKey);
  EXPECT_EQ(valueOf(key).value, 0);
  EXPECT_EQ(whole.length, 5U);
}

}  // namespace
}  // namespace terminal
