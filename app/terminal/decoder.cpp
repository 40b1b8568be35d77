// The framing of one key: where a character, Escape, Alt with a key, or an
// escape sequence ends.

#include "terminal/decoder.h"

#include <algorithm>
#include <optional>

#include "sequence.h"
#include "terminal/named_keys.h"
#include "terminal/utf8.h"

namespace terminal {

namespace {

constexpr unsigned char kEscape = 0x1B;

Decoded decodeAt(const unsigned char* bytes, std::size_t size,
                 bool noMoreInput);

constexpr Decoded needMore() { return {Decoded::kNeedMore, {}, 0}; }

Decoded keyOf(Form form, std::size_t length) {
  Key key;
  key.form = form;
  return {Decoded::kKey, key, length};
}

bool continuesCsi(unsigned char byte) {
  // Parameter bytes 0x30-0x3F and intermediate bytes 0x20-0x2F, except '$',
  // which rxvt sends as a final byte (Shift with a function key).
  return byte >= 0x20 && byte <= 0x3F && byte != '$';
}

bool continuesSs3(unsigned char byte) {
  // Parameter bytes, as in ESC O 2 P (Shift+F1 on some terminals).
  return byte >= 0x30 && byte <= 0x3F;
}

// The Linux console's F1-F5: ESC [ [ and one byte, where bytes[0..2) is
// ESC [ [.
Decoded decodeLinuxConsole(const unsigned char* bytes, std::size_t size,
                           bool noMoreInput) {
  if (size == 3 && !noMoreInput) {
    return needMore();
  }
  Decoded decoded = keyOf(Form::kLinuxConsole, std::min<std::size_t>(size, 4));
  if (size > 3) {
    decoded.key.finalByte = bytes[3];
    decoded.key.named =
        namedByFinalByte(Introducer::kLinuxConsole, bytes[3]);
  }
  return decoded;
}

// An escape sequence: bytes[0] is Escape and bytes[1] its introducer, '['
// for CSI or 'O' for SS3. Any byte that does not continue it is its final
// byte, whether a proper one or not.
Decoded decodeSequence(const unsigned char* bytes, std::size_t size,
                       bool noMoreInput) {
  const bool csi = bytes[1] == '[';
  if (size == 2) {
    // Nothing followed the introducer: Alt with '[' or 'O'.
    if (!noMoreInput) {
      return needMore();
    }
    Decoded alone = keyOf(Form::kIntroducerAlone, 2);
    alone.key.code = bytes[1];
    return alone;
  }
  if (csi && bytes[2] == '[') {
    return decodeLinuxConsole(bytes, size, noMoreInput);
  }
  for (std::size_t i = 2; i < size; ++i) {
    const unsigned char byte = bytes[i];
    if (csi ? continuesCsi(byte) : continuesSs3(byte)) {
      continue;
    }
    return {Decoded::kKey,
            csi ? csiKey(bytes + 2, i - 2, byte) : ss3Key(i - 2, byte), i + 1};
  }
  // Cut short: what came of it is taken.
  if (!noMoreInput) {
    return needMore();
  }
  Decoded incomplete = keyOf(Form::kIncomplete, size);
  incomplete.key.code = bytes[1];
  return incomplete;
}

// bytes[0] is Escape: Escape alone, a sequence, or Alt with the key that
// the next byte starts (ESC a is Alt+a, ESC ESC [ A Alt+Up).
Decoded decodeEscape(const unsigned char* bytes, std::size_t size,
                     bool noMoreInput) {
  if (size == 1) {
    if (!noMoreInput) {
      return needMore();
    }
    Decoded alone = keyOf(Form::kEscapeAlone, 1);
    alone.key.code = kEscape;
    return alone;
  }
  if (bytes[1] == '[' || bytes[1] == 'O') {
    return decodeSequence(bytes, size, noMoreInput);
  }
  Decoded alted = decodeAt(bytes + 1, size - 1, noMoreInput);
  if (alted.outcome != Decoded::kNeedMore) {
    ++alted.length;
    ++alted.key.alts;
    alted.key.modifiers |= modifier::kAlt;
  }
  return alted;
}

Decoded decodeAt(const unsigned char* bytes, std::size_t size,
                 bool noMoreInput) {
  return bytes[0] == kEscape ? decodeEscape(bytes, size, noMoreInput)
                             : decodeCharacter(bytes, size, noMoreInput);
}

// Whether bytes[0..kMaxKeyLength), a sequence still open, are a CSI
// sequence in its third parameter, as kitty's text is.
bool isInThirdParameter(const unsigned char* bytes) {
  return bytes[0] == kEscape && bytes[1] == '[' &&
         std::count(bytes + 2, bytes + kMaxKeyLength, ';') >= 2;
}

}  // namespace

Decoded decodeKey(const unsigned char* bytes, std::size_t size,
                  bool noMoreInput) {
  // A key ends at its kMaxKeyLength-th byte at the latest: one still open
  // there is cut, whether or not more is to come.
  const std::size_t seen = std::min(size, kMaxKeyLength);
  const Decoded decoded =
      decodeAt(bytes, seen, noMoreInput && seen < kMaxKeyLength);
  if (decoded.outcome == Decoded::kNeedMore && seen == kMaxKeyLength) {
    if (isInThirdParameter(bytes)) {
      return {Decoded::kLongKey, {}, seen};
    }
    Decoded truncated = keyOf(Form::kTruncated, seen);
    // The Escapes that stood for Alt before the sequence it cut.
    while (truncated.key.alts + 1U < seen && bytes[truncated.key.alts] == kEscape &&
           bytes[truncated.key.alts + 1] != '[' &&
           bytes[truncated.key.alts + 1] != 'O') {
      ++truncated.key.alts;
    }
    return truncated;
  }
  return decoded;
}

bool continuesLongKey(unsigned char byte) { return continuesCsi(byte); }

Key finishLongKey(const unsigned char* start,
                  std::optional<unsigned char> finalByte) {
  if (!finalByte) {
    Key incomplete;
    incomplete.form = Form::kLongKey;
    return incomplete;
  }
  // The parameters up to the last separator: the digits after it may be a
  // number that the bound cut, and are left out.
  const unsigned char* parameters = start + 2;
  const unsigned char* end = start + kMaxKeyLength;
  while (end > parameters && end[-1] != ';' && end[-1] != ':') {
    --end;
  }
  Key key = csiKey(parameters, static_cast<std::size_t>(end - parameters),
                   *finalByte);
  key.form = Form::kLongKey;
  return key;
}

}  // namespace terminal
