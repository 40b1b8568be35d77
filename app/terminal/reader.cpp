// The reader: bytes from a ByteSource, one at a time, into the decoder.

#include "reader.h"

namespace terminal {

std::optional<Find> readFind(ByteSource& source, Account* account) {
  Find find{Decoded::needMore(), {}, 0};
  while (true) {
    const NextByte next = source.next(
        find.size == 0 ? std::nullopt : std::optional(kSequenceWait));
    bool noMoreInput = false;
    if (next.outcome == NextByte::kByte) {
      find.bytes.at(find.size) = next.byte;
      ++find.size;
    } else if (next.outcome == NextByte::kSilence && find.size > 0) {
      noMoreInput = true;
    } else {
      return std::nullopt;
    }
    find.decoded = decodeKey(find.bytes.data(), find.size, noMoreInput);
    if (find.decoded.outcome != Decoded::kNeedMore) {
      // It took every byte read, as the decoder never looks past what it
      // returns. Its looks before this one are of the same bytes less the
      // last, and pure, so this one alone is the account's: it is taken
      // again, as it was, with the account told.
      if (account != nullptr) {
        decodeKey(find.bytes.data(), find.size, noMoreInput, account);
      }
      return find;
    }
  }
}

int readKeyFrom(ByteSource& source) {
  for (;;) {
    const std::optional<Find> find = readFind(source);
    if (!find) {
      return -1;
    }
    if (find->decoded.outcome == Decoded::kKey) {
      return find->decoded.value;
    }
  }
}

}  // namespace terminal
