// The fuzz target's own checks on the key decoder, run here with the
// ordinary compiler over the fuzz target's seed inputs (fuzz/seeds, one
// key's bytes as a terminal sends them in each file).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "decoder_checks.h"

namespace terminal {
namespace {

TEST(DecoderFuzzChecks, HoldForEverySeedInput) {
  int seeds = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(QUEUE_DEMO_FUZZ_SEEDS)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(checkDecoder(reinterpret_cast<const unsigned char*>(bytes.data()),
                           bytes.size()),
              "");
    ++seeds;
  }
  EXPECT_GE(seeds, 20) << "the seeds are not all there";
}

}  // namespace
}  // namespace terminal
