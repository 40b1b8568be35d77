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

// The final bytes 40-7F of CSI and SS3 sequences; a row that SS3 alone
// names has kSs3Only on top. The Linux console names five, A to E.
constexpr Index kSs3Only = 0x80;
static_assert(std::size(kNamedKeys) < kSs3Only);
constexpr std::size_t kLinuxConsoleKeys = 5;

struct FinalByteIndex {
  std::array<Index, kFinalBytes> byFinalByte;
  std::array<Index, kNumbers> byNumber;
  std::array<Index, kLinuxConsoleKeys> byLinuxConsoleByte;
};

constexpr FinalByteIndex indexByFinalByte() {
  FinalByteIndex index{};
  for (const FinalByteKey& key : kFinalByteKeys) {
    const auto row = static_cast<Index>(key.named + 1);
    switch (key.introducer) {
      case Introducer::kCsiOrSs3:
        index.byFinalByte.at(key.finalByte - kFirstFinalByte) = row;
        break;
      case Introducer::kSs3:
        index.byFinalByte.at(key.finalByte - kFirstFinalByte) = row | kSs3Only;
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

constexpr auto kByKittyCode = indexByKittyCode();
constexpr FinalByteIndex kByFinalByte = indexByFinalByte();

std::optional<NamedRow> rowOf(Index index) {
  if (index == 0) {
    return std::nullopt;
  }
  return static_cast<NamedRow>((index & ~kSs3Only) - 1);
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
  const std::size_t at = finalByte - std::size_t{kFirstFinalByte};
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
    case Introducer::kSs3:
      break;
  }
  if (at >= kFinalBytes) {  // below 40 too, as `at` wraps round
    return std::nullopt;
  }
  const Index index = kByFinalByte.byFinalByte[at];
  const bool ss3Only = (index & kSs3Only) != 0;
  return !ss3Only || introducer == Introducer::kSs3 ? rowOf(index)
                                                    : std::nullopt;
}

}  // namespace terminal
