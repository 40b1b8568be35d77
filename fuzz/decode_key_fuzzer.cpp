// libFuzzer target for the key decoder: runs the checks of decoder_checks.h
// on every input, and stops at the first that fails, saying which.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "decoder_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string failure = checkDecoder(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "the key decoder %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
