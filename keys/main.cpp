// queue-demo-keys, the key inspector: what the terminal sends for each key,
// and why queue-demo's decoder gives it the value it does.

#include <cstdio>
#include <string>
#include <vector>

#include "options.h"
#include "session.h"

int main(int argc, char** argv) {
  const inspector::ReadOptions read =
      inspector::readOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!read.options) {
    std::fprintf(stderr, "queue-demo-keys: %s\n%s", read.error.c_str(),
                 inspector::usageText());
    return inspector::status::kMistake;
  }
  switch (read.options->action) {
    case inspector::Options::kHelp:
      std::fputs(inspector::helpText(), stdout);
      break;
    case inspector::Options::kVersion:
      std::printf("queue-demo-keys %s\n", QUEUE_DEMO_VERSION);
      break;
    case inspector::Options::kInspect:
      return inspector::inspect(*read.options);
  }
  return std::fflush(stdout) == 0 ? inspector::status::kEnded
                                  : inspector::status::kFailed;
}
