// A keyboard for the terminal key decoder that types its bytes on a clock of
// its own, so that tests can say when each byte arrives without waiting for
// it: the one fake terminal::ByteSource of the tests, the fuzz target and the
// tables on HOW-IT-WORKS.md.

#ifndef TESTS_SUPPORT_SCRIPTED_KEYBOARD_H
#define TESTS_SUPPORT_SCRIPTED_KEYBOARD_H

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "terminal/reader.h"

// A burst of bytes that arrives at once, `after` the previous one.
struct Burst {
  int after;  // milliseconds
  std::string bytes;
};

// Types its bursts on its own clock: a timed wait that ends before the next
// burst arrives is silence. Once the script is out, a timed wait is silence,
// and an endless one fails, or either fails when the terminal is to go away.
class ScriptedKeyboard final : public terminal::ByteSource {
 public:
  explicit ScriptedKeyboard(const std::vector<Burst>& bursts,
                            bool goesAway = false)
      : goesAway_(goesAway) {
    std::chrono::milliseconds at{0};
    for (const Burst& burst : bursts) {
      at += std::chrono::milliseconds(burst.after);
      for (const char byte : burst.bytes) {
        bytes_.push_back({at, static_cast<unsigned char>(byte)});
      }
    }
  }

  terminal::NextByte next(
      std::optional<std::chrono::milliseconds> timeout) override {
    if (taken_ == bytes_.size()) {
      if (goesAway_ || !timeout) {
        return {terminal::NextByte::kFailure, 0};
      }
      now_ += *timeout;
      return {terminal::NextByte::kSilence, 0};
    }
    const Timed& coming = bytes_[taken_];
    if (timeout && coming.at > now_ + *timeout) {
      now_ += *timeout;
      return {terminal::NextByte::kSilence, 0};
    }
    now_ = std::max(now_, coming.at);
    ++taken_;
    return {terminal::NextByte::kByte, coming.byte};
  }

  // How many bytes the reader has taken.
  std::size_t taken() const { return taken_; }

  // The bytes the reader has taken since it had taken `start`.
  std::vector<unsigned char> takenFrom(std::size_t start) const {
    std::vector<unsigned char> handedOut;
    for (std::size_t i = start; i < taken_; ++i) {
      handedOut.push_back(bytes_[i].byte);
    }
    return handedOut;
  }

  // What the reader left unread.
  std::string left() const {
    std::string rest;
    for (std::size_t i = taken_; i < bytes_.size(); ++i) {
      rest.push_back(static_cast<char>(bytes_[i].byte));
    }
    return rest;
  }

 private:
  struct Timed {
    std::chrono::milliseconds at;
    unsigned char byte;
  };
  std::vector<Timed> bytes_;
  std::size_t taken_ = 0;
  std::chrono::milliseconds now_{0};
  bool goesAway_;
};

#endif  // TESTS_SUPPORT_SCRIPTED_KEYBOARD_H
