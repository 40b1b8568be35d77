// The reader: bytes from a ByteSource, one at a time, into the framing, a
// long key read on past the framing's bound, and the key into the value
// rules.

#include "terminal/reader.h"

#include <array>

#include "framing.h"
#include "sequence.h"
#include "terminal/value.h"

namespace terminal {

namespace {

// A long key: a CSI sequence still in its third parameter at the bound of
// kMaxKeyLength bytes that the framing keeps to, as kitty's text may be,
// which holds every code point that the key typed (Framing::kLongKey). Its
// bytes up to its final byte are all its own, however many there are, so
// the reader reads it on past the bound, and the key is the sequence's
// whole. A long key is read to its end whatever comes before it, Alt's
// Escapes included: ESC and a long key is Alt with that key, which has the
// value that the key has without it, and leaves none of its bytes for the
// next program to read.

// Completes `key`, framed from `start` as a long key with its Alts, with
// what the sequence says up to its final byte `finalByte`: kitty's text is
// then its first code point.
void finishLongKey(const unsigned char* start, unsigned char finalByte,
                   Key& key) {
  // The parameters after the Alts' Escapes and ESC [, up to the last
  // separator: the digits after it may be a number that the bound cut, and
  // are left out.
  const unsigned char* parameters = start + key.alts + 2;
  const unsigned char* end = start + kMaxKeyLength;
  while (end > parameters && end[-1] != ';' && end[-1] != ':') {
    --end;
  }
  readCsiKey(parameters, static_cast<std::size_t>(end - parameters), finalByte,
             key);
  key.form = Form::kLongKey;
}

// Requires `start` to be the kMaxKeyLength bytes that frameKey found to
// start a long key, all of them counted in keystroke.length, and
// keystroke.key what frameKey made of them. Reads on to the end of its
// sequence, counting in keystroke.length what it takes, and completes its
// key; where the bytes stop coming first, the key stays as framed, cut
// short. Returns false when the source fails.
bool readTheRestOfALongKey(ByteSource& source, const unsigned char* start,
                           Keystroke& keystroke) {
  for (;;) {
    const NextByte next = source.next(kSequenceWait);
    switch (next.outcome) {
      case NextByte::kFailure:
        return false;
      case NextByte::kSilence:
        return true;
      case NextByte::kByte:
        ++keystroke.length;
        if (!continuesCsi(next.byte)) {
          finishLongKey(start, next.byte, keystroke.key);
          return true;
        }
        break;
    }
  }
}

}  // namespace

std::optional<Keystroke> readKeystroke(ByteSource& source) {
  std::optional<Keystroke> keystroke(Keystroke{{}, 0});
  std::array<unsigned char, kMaxKeyLength> bytes{};
  std::size_t& size = keystroke->length;
  for (;;) {
    const NextByte next =
        source.next(size == 0 ? std::nullopt : std::optional(kSequenceWait));
    bool noMoreInput = false;
    if (next.outcome == NextByte::kByte) {
      bytes.at(size) = next.byte;
      ++size;
    } else if (next.outcome == NextByte::kSilence && size > 0) {
      noMoreInput = true;
    } else {
      keystroke.reset();
      return keystroke;
    }
    // It takes every byte read, as the framing never looks past what it
    // returns.
    keystroke->key = Key{};
    switch (frameKey(bytes.data(), size, noMoreInput, keystroke->key).outcome) {
      case Framing::kNeedMore:
        continue;
      case Framing::kKey:
        return keystroke;
      case Framing::kLongKey:
        if (!readTheRestOfALongKey(source, bytes.data(), *keystroke)) {
          keystroke.reset();
        }
        return keystroke;
    }
  }
}

int readKeyFrom(ByteSource& source) {
  for (;;) {
    const std::optional<Keystroke> keystroke = readKeystroke(source);
    if (!keystroke) {
      return -1;
    }
    if (const std::optional<int> value = valueOf(keystroke->key).value) {
      return *value;
    }
  }
}

}  // namespace terminal
