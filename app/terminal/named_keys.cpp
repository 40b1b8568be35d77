// Looking a named key up by kitty's code or by a legacy sequence, in
// indexes that the compiler makes of the two tables.

#include "terminal/named_keys.h"

namespace terminal {

namespace {

// kitty's codes of the named keys run from the first to the last here.
constexpr char32_t kFirstKittyCode = 57358;
constexpr char32_t kLastKittyCode = 57454;
// The final bytes that name keys are 40-7F, and the numbers 0-34.
constexpr unsigned char kFirstFinalByte = 0x40;
constexpr std::size_t kFinalBytes = 0x40;
constexpr std::size_t kNumbers = 35;

// Each index holds a row plus one, and 0 where no key is named.
using Index = std::uint8_t;

constexpr std::array<Index, kLastKittyCode - kFirstKittyCode + 1>
indexByKittyCode() {
  std::array<Index, kLastKittyCode - kFirstKittyCode + 1> index{};
  for (std::size_t row = 0; row < std::size(kNamedKeys); ++row) {
    const char32_t code = kNamedKeys[row].kittyCode;  // NOLINT
    if (code != 0) {
      index.at(code - kFirstKittyCode) = static_cast<Index>(row + 1);
    }
  }
  return index;
}

// The final bytes 40-7F, one index for CSI sequences and one for SS3. The
// Linux console names five, A to E.
constexpr std::size_t kLinuxConsoleKeys = 5;

struct FinalByteIndex {
  std::array<Index, kFinalBytes> csi;
  std::array<Index, kFinalBytes> ss3;
  std::array<Index, kNumbers> byNumber;
  std::array<Index, kLinuxConsoleKeys> byLinuxConsoleByte;
};

constexpr FinalByteIndex indexByFinalByte() {
  FinalByteIndex index{};
  for (const FinalByteKey& key : kFinalByteKeys) {
    const auto row = static_cast<Index>(key.named + 1);
    const std::size_t at = key.finalByte - std::size_t{kFirstFinalByte};
    switch (key.introducer) {
      case Introducer::kCsiOrSs3:
        index.csi.at(at) = row;
        index.ss3.at(at) = row;
        break;
      case Introducer::kCsi:
        index.csi.at(at) = row;
        break;
      case Introducer::kSs3:
        index.ss3.at(at) = row;
        break;
      case Introducer::kNumbered:
        index.byNumber.at(key.number) = row;
        break;
      case Introducer::kLinuxConsole:
        index.byLinuxConsoleByte.at(key.finalByte - 'A') = row;
        break;
    }
  }
  return index;
}

// The few rows whose final byte stands for modifiers too, kept apart, as
// an index of every final byte would hold little else but none.
struct ModifiedRow {
  Introducer introducer;
  unsigned char finalByte;
  std::uint8_t modifiers;
};

constexpr std::size_t countModifiedRows() {
  std::size_t rows = 0;
  for (const FinalByteKey& key : kFinalByteKeys) {
    rows += key.modifiers != 0 ? 1 : 0;
  }
  return rows;
}

constexpr std::array<ModifiedRow, countModifiedRows()> modifiedRowsOf() {
  std::array<ModifiedRow, countModifiedRows()> rows{};
  std::size_t at = 0;
  for (const FinalByteKey& key : kFinalByteKeys) {
    if (key.modifiers != 0) {
      rows.at(at++) = {key.introducer, key.finalByte, key.modifiers};
    }
  }
  return rows;
}

constexpr auto kByKittyCode = indexByKittyCode();
constexpr FinalByteIndex kByFinalByte = indexByFinalByte();
constexpr auto kModifiedRows = modifiedRowsOf();

std::optional<NamedRow> rowOf(Index index) {
  if (index == 0) {
    return std::nullopt;
  }
  return static_cast<NamedRow>(index - 1);
}

}  // namespace

std::optional<NamedRow> namedByKittyCode(char32_t code) {
  if (code < kFirstKittyCode || code > kLastKittyCode) {
    return std::nullopt;
  }
  return rowOf(kByKittyCode[code - kFirstKittyCode]);
}

std::optional<NamedRow> namedByFinalByte(Introducer introducer,
                                         unsigned char finalByte,
                                         char32_t number) {
  switch (introducer) {
    case Introducer::kNumbered:
      return number < kNumbers ? rowOf(kByFinalByte.byNumber[number])
                               : namedByKittyCode(number);
    case Introducer::kLinuxConsole:
      return finalByte >= 'A' && static_cast<std::size_t>(finalByte - 'A') <
                                     kLinuxConsoleKeys
                 ? rowOf(kByFinalByte.byLinuxConsoleByte[finalByte - 'A'])
                 : std::nullopt;
    case Introducer::kCsiOrSs3:
    case Introducer::kCsi:
    case Introducer::kSs3:
      break;
  }
  const std::size_t at = finalByte - std::size_t{kFirstFinalByte};
  if (at >= kFinalBytes) {  // below 40 too, as `at` wraps round
    return std::nullopt;
  }
  return rowOf(introducer == Introducer::kSs3 ? kByFinalByte.ss3[at]
                                              : kByFinalByte.csi[at]);
}

unsigned int modifiersOfFinalByte(Introducer introducer,
                                  unsigned char finalByte) {
  for (const ModifiedRow& row : kModifiedRows) {
    const bool introduced =
        row.introducer == introducer || row.introducer == Introducer::kCsiOrSs3;
    if (introduced && row.finalByte == finalByte) {
      return row.modifiers;
    }
  }
  return 0;
}

}  // namespace terminal
