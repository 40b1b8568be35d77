// The reader: bytes from a ByteSource, one at a time, into the framing, and
// the key it frames into the value rules.

#include "terminal/reader.h"

#include <array>

#include "framing.h"
#include "terminal/value.h"

namespace terminal {

namespace {

// Reads on after `start`, the first bytes of a long key, to the end of its
// sequence, counting in `keystroke` what it takes, and makes its key:
// incomplete where the bytes stop coming first. Returns false when the
// source fails.
bool readTheRestOfALongKey(ByteSource& source, const unsigned char* start,
                           Keystroke& keystroke) {
  for (;;) {
    const NextByte next = source.next(kSequenceWait);
    switch (next.outcome) {
      case NextByte::kFailure:
        return false;
      case NextByte::kSilence:
        finishLongKey(start, std::nullopt, keystroke.key);
        return true;
      case NextByte::kByte:
        ++keystroke.length;
        if (!continuesLongKey(next.byte)) {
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
