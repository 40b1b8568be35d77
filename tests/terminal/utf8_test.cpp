// A key that is a character: UTF-8, and the bytes of an 8-bit terminal.

#include "terminal/utf8.h"

#include <gtest/gtest.h>

#include "decoder_cases.h"

namespace terminal {
namespace {

TEST(TerminalDecoder, TakesAUtf8CharacterAsOneKey) {
  expectKeys({
      {"e grave", {{0, "\xc3\xa8"}}, -24, ""},
      {"U+0080", {{0, "\xc2\x80"}}, -128, ""},
      {"y diaeresis, U+00FF", {{0, "\xc3\xbf"}}, -1, ""},
      {"euro sign", {{0, "\xe2\x82\xac"}}, 63, ""},
      {"U+FFFD", {{0, "\xef\xbf\xbd"}}, 63, ""},
      {"emoji", {{0, "\xf0\x9f\x98\x80"}}, 63, ""},
      {"U+10FFFF", {{0, "\xf4\x8f\xbf\xbf"}}, 63, ""},
      {"U+00BF, last after lead C2", {{0, "\xc2\xbf"}}, -65, ""},
      {"U+07C0, first after lead DF", {{0, "\xdf\x80"}}, 63, ""},
      {"U+0400, high bits in the lead", {{0, "\xd0\x80"}}, 63, ""},
      {"U+8000, high bits in the lead", {{0, "\xe8\x80\x80"}}, 63, ""},
      {"U+40000, high bits in the lead", {{0, "\xf1\x80\x80\x80"}}, 63, ""},
      {"U+07FF, last of two bytes", {{0, "\xdf\xbf"}}, 63, ""},
      {"U+0800, first of three bytes", {{0, "\xe0\xa0\x80"}}, 63, ""},
      {"U+D7FF, last before the surrogates", {{0, "\xed\x9f\xbf"}}, 63, ""},
      {"U+E000, private use is a character here",
       {{0, "\xee\x80\x80"}},
       63,
       ""},
      {"U+FFFF, last of three bytes", {{0, "\xef\xbf\xbf"}}, 63, ""},
      {"U+10000, first of four bytes", {{0, "\xf0\x90\x80\x80"}}, 63, ""},
  });
}

TEST(TerminalDecoder, TakesAnEightBitByteThatIsNoUtf8AsItself) {
  expectKeys({
      {"Latin-1 e grave alone", {{0, "\xe8"}}, -24, ""},
      {"Latin-1 e grave, then a after the wait",
       {{0, "\xe8"}, {31, "a"}},
       -24,
       "a"},
      {"lone continuation byte", {{0, "\x80"}}, -128, ""},
      {"0xFF", {{0, "\xff"}}, -1, ""},
      {"0xC0, never a lead", {{0, "\xc0\xaf"}}, -64, "\xaf"},
      {"0xC1, never a lead", {{0, "\xc1\xbf"}}, -63, "\xbf"},
      {"0xF5, past U+10FFFF", {{0, "\xf5\x80\x80\x80"}}, -11, "\x80\x80\x80"},
      {"0xF7", {{0, "\xf7\xbf"}}, -9, "\xbf"},
      {"0xF8, an old five-byte lead", {{0, "\xf8\x88\x80"}}, -8, "\x88\x80"},
      {"0xFC, an old six-byte lead", {{0, "\xfc\x84\x80"}}, -4, "\x84\x80"},
      {"0xFE", {{0, "\xfe\x80"}}, -2, "\x80"},
      {"0xFF, then a continuation byte", {{0, "\xff\x80"}}, -1, "\x80"},
      {"lead cut short", {{0, "\xe2\x82"}}, -30, ""},
  });
}

TEST(TerminalDecoder, GivesAMalformedUtf8SequenceItsFirstByte) {
  // The byte that breaks the sequence has been read to find that out, and
  // goes with it.
  expectKeys({
      {"lead then ASCII",
       {{0,
         "\xc3"
         "A"}},
       -61,
       ""},
      {"overlong form", {{0, "\xe0\x80\x80"}}, -32, "\x80"},
      {"overlong three bytes, U+07FF", {{0, "\xe0\x9f\xbf"}}, -32, "\xbf"},
      {"overlong four bytes, U+FFFF",
       {{0, "\xf0\x8f\xbf\xbf"}},
       -16,
       "\xbf\xbf"},
      {"surrogate U+DFFF", {{0, "\xed\xbf\xbf"}}, -19, "\xbf"},
      {"surrogate", {{0, "\xed\xa0\x80"}}, -19, "\x80"},
      {"past U+10FFFF", {{0, "\xf4\x90\x80\x80"}}, -12, "\x80\x80"},
      {"break in the third byte",
       {{0,
         "\xe2\x82"
         "b"}},
       -30,
       ""},
  });
}

}  // namespace
}  // namespace terminal
