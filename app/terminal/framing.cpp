// The framing of one key: where a character, Escape, Alt with a key, or an
// escape sequence ends.

#include "framing.h"

#include <algorithm>
#include <optional>

#include "sequence.h"
#include "terminal/named_keys.h"
#include "terminal/utf8.h"

namespace terminal {

namespace {

constexpr unsigned char kEscape = 0x1B;

bool continuesSs3(unsigned char byte) {
  // Parameter bytes, as in ESC O 2 P (Shift+F1 on some terminals).
  return byte >= 0x30 && byte <= 0x3F;
}

// Each of these requires bytes[0] to be Escape with no Alt before it, and
// fills in `framing`, a key of one byte until it finds more, and its `key`.

// The Linux console's F1-F5: bytes[0..3) is ESC [ [, and one byte follows.
void frameLinuxConsole(const unsigned char* bytes, std::size_t size,
                       bool noMoreInput, Framing& framing, Key& key) {
  key.form = Form::kLinuxConsole;
  framing.length = std::min<std::size_t>(size, 4);
  if (size > 3) {
    key.finalByte = bytes[3];
    key.named = namedByFinalByte(Introducer::kLinuxConsole, bytes[3]);
  } else if (!noMoreInput) {
    framing.outcome = Framing::kNeedMore;
  }
}

// An escape sequence: bytes[1] is its introducer, '[' for CSI or 'O' for
// SS3. Any byte that does not continue it is its final byte, whether a
// proper one or not.
void frameSequence(const unsigned char* bytes, std::size_t size,
                   bool noMoreInput, Framing& framing, Key& key) {
  const bool csi = bytes[1] == '[';
  if (csi && size > 2 && bytes[2] == '[') {
    frameLinuxConsole(bytes, size, noMoreInput, framing, key);
    return;
  }
  for (std::size_t i = 2; i < size; ++i) {
    const unsigned char byte = bytes[i];
    if (!(csi ? continuesCsi(byte) : continuesSs3(byte))) {
      if (csi) {
        readCsiKey(bytes + 2, i - 2, byte, key);
      } else {
        readSs3Key(i - 2, byte, key);
      }
      framing.length = i + 1;
      return;
    }
  }
  // Nothing after the introducer is Alt with '[' or 'O', its code; a
  // sequence cut short is what came of it, its form alone.
  framing.outcome = noMoreInput ? Framing::kKey : Framing::kNeedMore;
  framing.length = size;
  if (size == 2) {
    key.form = Form::kIntroducerAlone;
    key.code = bytes[1];
  } else {
    key.form = Form::kIncomplete;
  }
}

// Escape alone, or a sequence.
void frameEscape(const unsigned char* bytes, std::size_t size, bool noMoreInput,
                 Framing& framing, Key& key) {
  if (size > 1) {
    frameSequence(bytes, size, noMoreInput, framing, key);
    return;
  }
  framing.outcome = noMoreInput ? Framing::kKey : Framing::kNeedMore;
  key.form = Form::kEscapeAlone;
  key.code = kEscape;
}

// How many of the Escapes at the start of bytes[0..size) stand for Alt: an
// Escape followed by a byte that starts no sequence is Alt with the key
// that the byte starts (ESC a is Alt+a, ESC ESC [ A Alt+Up).
std::size_t altsAt(const unsigned char* bytes, std::size_t size) {
  std::size_t alts = 0;
  while (alts + 1 < size && bytes[alts] == kEscape && bytes[alts + 1] != '[' &&
         bytes[alts + 1] != 'O') {
    ++alts;
  }
  return alts;
}

bool isParameterByte(unsigned char byte) {
  return byte >= 0x30 && byte <= 0x3F;
}

// Whether bytes[0..size), a key still open at the bound after its Alts, are
// a CSI sequence in its third parameter, as kitty's text is: parameter
// bytes alone, since none follows an intermediate byte. So many Alts may
// come first that no more than an Escape is left.
bool isInThirdParameter(const unsigned char* bytes, std::size_t size) {
  if (size < 2) {
    return false;
  }
  const unsigned char* parameters = bytes + 2;
  const unsigned char* end = bytes + size;
  return bytes[0] == kEscape && bytes[1] == '[' &&
         std::all_of(parameters, end, isParameterByte) &&
         std::count(parameters, end, ';') >= 2;
}

}  // namespace

Framing frameKey(const unsigned char* bytes, std::size_t size, bool noMoreInput,
                 Key& key) {
  // A key ends at its kMaxKeyLength-th byte at the latest: one still open
  // there is cut, whether or not more is to come.
  const std::size_t seen = std::min(size, kMaxKeyLength);
  const bool noMore = noMoreInput && seen < kMaxKeyLength;
  const std::size_t alts = altsAt(bytes, seen);
  const unsigned char* first = bytes + alts;
  Framing framing{Framing::kKey, 1};
  if (first[0] == kEscape) {
    frameEscape(first, seen - alts, noMore, framing, key);
  } else {
    framing = frameCharacter(first, seen - alts, noMore, key);
  }
  if (framing.outcome == Framing::kNeedMore && seen == kMaxKeyLength) {
    framing.outcome = Framing::kKey;
    framing.length = seen - alts;
    key.form = Form::kTruncated;
    if (isInThirdParameter(first, seen - alts)) {
      // Alt's Escapes before it make it no less a long key, framed with
      // them as any key is. The open sequence gave the key its form alone.
      key.form = Form::kLongKey;
      framing.outcome = Framing::kLongKey;
    }
  }
  if (framing.outcome != Framing::kNeedMore) {
    framing.length += alts;
    key.alts = static_cast<std::uint8_t>(alts);
    key.modifiers |= alts > 0 ? modifier::kAlt : 0U;
  }
  return framing;
}

bool continuesCsi(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x3F && byte != '$';
}

}  // namespace terminal
