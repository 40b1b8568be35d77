// The reader: bytes from a ByteSource, one at a time, into the decoder.

#include "reader.h"

namespace terminal {

namespace {

// Reads on after `find`'s bytes, the first of a kLongKey, to the end of its
// sequence, keeping what it reads in find.further. Returns its key or no
// key, whose length does not count; a key of 0 where the sequence is cut
// short, as any sequence is; nothing when the source fails. Tells
// `account`, where there is one, the decisions on its end.
std::optional<Decoded> readTheRestOfALongKey(ByteSource& source, Find& find,
                                             Account* account) {
  for (;;) {
    const NextByte next = source.next(kSequenceWait);
    switch (next.outcome) {
      case NextByte::kFailure:
        return std::nullopt;
      case NextByte::kSilence:
        tell(account, {Rule::kCutShort, '['});
        return Decoded::key(0, kMaxKeyLength);
      case NextByte::kByte:
        find.further.push_back(next.byte);
        if (!continuesLongKey(next.byte)) {
          const std::optional<int> value =
              finishLongKey(find.bytes.data(), next.byte, account);
          return value ? Decoded::key(*value, kMaxKeyLength)
                       : Decoded::noKey(kMaxKeyLength);
        }
        break;
    }
  }
}

}  // namespace

std::optional<Find> readFind(ByteSource& source, Account* account) {
  Find find{Decoded::needMore(), {}, 0, {}};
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
    if (find.decoded.outcome == Decoded::kNeedMore) {
      continue;
    }
    // It took every byte read, as the decoder never looks past what it
    // returns. Its looks before this one are of the same bytes less the
    // last, and pure, so this one alone is the account's: it is taken
    // again, as it was, with the account told.
    if (account != nullptr) {
      decodeKey(find.bytes.data(), find.size, noMoreInput, account);
    }
    if (find.decoded.outcome == Decoded::kLongKey) {
      const std::optional<Decoded> whole =
          readTheRestOfALongKey(source, find, account);
      if (!whole) {
        return std::nullopt;
      }
      find.decoded = *whole;
    }
    return find;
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
