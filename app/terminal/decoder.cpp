// The framing of one key: where a character, Escape, Alt with a key, or an
// escape sequence ends.

#include "decoder.h"

#include <algorithm>
#include <optional>

#include "account.h"
#include "sequence.h"
#include "utf8.h"

namespace terminal {

namespace {

constexpr unsigned char kEscape = 0x1B;

Decoded decodeAt(const unsigned char* bytes, std::size_t size, bool noMoreInput,
                 Account* account);

bool continuesCsi(unsigned char byte) {
  // Parameter bytes 0x30-0x3F and intermediate bytes 0x20-0x2F, except '$',
  // which rxvt sends as a final byte (Shift with a function key).
  return byte >= 0x20 && byte <= 0x3F && byte != '$';
}

bool continuesSs3(unsigned char byte) {
  // Parameter bytes, as in ESC O 2 P (Shift+F1 on some terminals).
  return byte >= 0x30 && byte <= 0x3F;
}

// An escape sequence: bytes[0] is Escape and bytes[1] its introducer, '['
// for CSI or 'O' for SS3. Any byte that does not continue it is its final
// byte, whether a proper one or not.
Decoded decodeSequence(const unsigned char* bytes, std::size_t size,
                       bool noMoreInput, Account* account) {
  const bool csi = bytes[1] == '[';
  if (size == 2) {
    // Nothing followed the introducer: Alt with '[' or 'O'.
    if (!noMoreInput) {
      return Decoded::needMore();
    }
    tell(account, {Rule::kIntroducerAlone, bytes[1]});
    return Decoded::key(bytes[1], 2);
  }
  if (csi && bytes[2] == '[') {
    // The Linux console's F1-F5: ESC [ [ and one letter.
    if (size > 3) {
      tell(account, {Rule::kLinuxConsole, bytes[3]});
      return Decoded::key(0, 4);
    }
    if (!noMoreInput) {
      return Decoded::needMore();
    }
    tell(account, {Rule::kLinuxConsole});
    return Decoded::key(0, 3);
  }
  for (std::size_t i = 2; i < size; ++i) {
    const unsigned char byte = bytes[i];
    if (csi ? continuesCsi(byte) : continuesSs3(byte)) {
      continue;
    }
    const std::size_t length = i + 1;
    tell(account,
         {csi ? Rule::kCsiEnds : Rule::kSs3Ends, byte, 0, 0, bytes + 2, i - 2});
    if (!csi) {
      return Decoded::key(ss3Key(byte, account), length);
    }
    const std::optional<int> value = csiKey(bytes + 2, i - 2, byte, account);
    return value ? Decoded::key(*value, length) : Decoded::noKey(length);
  }
  // Cut short: what came of it is taken.
  if (!noMoreInput) {
    return Decoded::needMore();
  }
  tell(account, {Rule::kCutShort, bytes[1]});
  return Decoded::key(0, size);
}

// bytes[0] is Escape: Escape alone, a sequence, or Alt with the next key,
// whose value it takes (ESC a is 97, ESC ESC [ A is 0); Alt with what is no
// key press is none either.
Decoded decodeEscape(const unsigned char* bytes, std::size_t size,
                     bool noMoreInput, Account* account) {
  tell(account, {Rule::kEscape, kEscape});
  if (size == 1) {
    if (!noMoreInput) {
      return Decoded::needMore();
    }
    tell(account, {Rule::kEscapeAlone});
    return Decoded::key(kEscape, 1);
  }
  if (bytes[1] == '[' || bytes[1] == 'O') {
    tell(account, {Rule::kIntroducer, bytes[1]});
    return decodeSequence(bytes, size, noMoreInput, account);
  }
  tell(account, {Rule::kAlt, bytes[1]});
  Decoded alted = decodeAt(bytes + 1, size - 1, noMoreInput, account);
  if (alted.outcome != Decoded::kNeedMore) {
    ++alted.length;
  }
  return alted;
}

Decoded decodeAt(const unsigned char* bytes, std::size_t size, bool noMoreInput,
                 Account* account) {
  return bytes[0] == kEscape
             ? decodeEscape(bytes, size, noMoreInput, account)
             : decodeCharacter(bytes, size, noMoreInput, account);
}

// Whether bytes[0..kMaxKeyLength), a sequence still open, are a CSI
// sequence in its third parameter, kitty's text.
bool isInKittysText(const unsigned char* bytes) {
  return bytes[0] == kEscape && bytes[1] == '[' &&
         std::count(bytes + 2, bytes + kMaxKeyLength, ';') >= 2;
}

}  // namespace

Decoded decodeKey(const unsigned char* bytes, std::size_t size,
                  bool noMoreInput, Account* account) {
  // A key ends at its kMaxKeyLength-th byte at the latest: one still open
  // there is cut off, whether or not more is to come.
  const std::size_t seen = std::min(size, kMaxKeyLength);
  const Decoded decoded =
      decodeAt(bytes, seen, noMoreInput && seen < kMaxKeyLength, account);
  if (decoded.outcome == Decoded::kNeedMore && seen == kMaxKeyLength) {
    if (isInKittysText(bytes)) {
      tell(account, {Rule::kLongText});
      return {Decoded::kLongKey, 0, seen};
    }
    tell(account, {Rule::kCutOff});
    return Decoded::key(0, seen);
  }
  return decoded;
}

bool continuesLongKey(unsigned char byte) { return continuesCsi(byte); }

std::optional<int> finishLongKey(const unsigned char* start,
                                 unsigned char finalByte, Account* account) {
  // The parameters up to the last separator: the digits after it may be a
  // number that the bound cut, and are left out.
  const unsigned char* parameters = start + 2;
  const unsigned char* end = start + kMaxKeyLength;
  while (end > parameters && end[-1] != ';' && end[-1] != ':') {
    --end;
  }
  const auto size = static_cast<std::size_t>(end - parameters);
  tell(account, {Rule::kCsiEnds, finalByte, 0, 0, parameters, size});
  return csiKey(parameters, size, finalByte, account);
}

}  // namespace terminal
