// UTF-8 as a terminal sends it, with 8-bit bytes where it is not.

#include "terminal/utf8.h"

#include "framing.h"

namespace terminal {

std::optional<Utf8Lead> utf8Lead(unsigned char byte) {
  // The leads, a row for each range of them that announces the same.
  struct Row {
    unsigned char first;
    unsigned char last;
    Utf8Lead lead;
  };
  static constexpr Row kLeads[] = {
      {0xC2, 0xDF, {1, 0x80, 0xBF}},
      {0xE0, 0xE0, {2, 0xA0, 0xBF}},  // not the overlong forms
      {0xE1, 0xEC, {2, 0x80, 0xBF}},
      {0xED, 0xED, {2, 0x80, 0x9F}},  // not the surrogates
      {0xEE, 0xEF, {2, 0x80, 0xBF}},
      {0xF0, 0xF0, {3, 0x90, 0xBF}},  // not the overlong forms
      {0xF1, 0xF3, {3, 0x80, 0xBF}},
      {0xF4, 0xF4, {3, 0x80, 0x8F}},  // nothing past U+10FFFF
  };
  for (const Row& row : kLeads) {
    if (byte >= row.first && byte <= row.last) {
      return row.lead;
    }
  }
  return std::nullopt;
}

Framing frameCharacter(const unsigned char* bytes, std::size_t size,
                       bool noMoreInput, Key& key) {
  // One result, filled in on the way: the key is the lead byte itself
  // unless its character comes whole.
  Framing framing{Framing::kKey, 1};
  const unsigned char lead = bytes[0];
  key.code = lead;
  const std::optional<Utf8Lead> announced = utf8Lead(lead);
  if (!announced) {
    key.form = lead < 0x80 ? Form::kByte : Form::kEightBit;
    return framing;
  }
  // The bits the lead carries, then six from each continuation.
  char32_t codePoint = lead & (0x3FU >> announced->continuations);
  unsigned char low = announced->low;
  unsigned char high = announced->high;
  for (std::size_t i = 1; i <= announced->continuations; ++i) {
    if (i == size) {
      // The rest did not come in time: an 8-bit terminal sent this byte.
      framing.outcome = noMoreInput ? Framing::kKey : Framing::kNeedMore;
      key.form = Form::kLeadAlone;
      framing.length = size;
      return framing;
    }
    const unsigned char next = bytes[i];
    if (next < low || next > high) {
      // Malformed: the byte that breaks the sequence has been read, and
      // goes with it.
      key.form = Form::kBrokenUtf8;
      framing.length = i + 1;
      return framing;
    }
    codePoint = (codePoint << 6U) | (next & 0x3FU);
    low = 0x80;
    high = 0xBF;
  }
  key.form = Form::kUtf8;
  key.code = codePoint;
  framing.length = announced->continuations + 1;
  return framing;
}

TextCharacter characterAt(const unsigned char* bytes, std::size_t size) {
  Key key;
  const Framing framing = frameCharacter(bytes, size, true, key);
  const bool character = key.form == Form::kByte || key.form == Form::kUtf8;
  return {character ? std::optional(key.code) : std::nullopt, framing.length};
}

}  // namespace terminal
