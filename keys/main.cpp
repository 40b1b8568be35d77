// queue-demo-keys, the key inspector: what the terminal sends for each key,
// and why queue-demo's decoder gives it the value it does.

#include <cstdio>
#include <string>
#include <vector>

#include "keys/options.h"
#include "keys/session.h"

int main(int argc, char** argv) {
  const keys::ReadOptions read =
      keys::readOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!read.options) {
    std::fprintf(stderr, "queue-demo-keys: %s\n%s", read.error.c_str(),
                 keys::usageText());
    return keys::status::kMistake;
  }
  switch (read.options->action) {
    case keys::Options::kHelp:
      std::fputs(keys::helpText(), stdout);
      break;
    case keys::Options::kVersion:
      std::printf("queue-demo-keys %s\n", QUEUE_DEMO_VERSION);
      break;
    case keys::Options::kInspect:
      return read.options->probe ? keys::probe(*read.options)
                                 : keys::inspect(*read.options);
  }
  return std::fflush(stdout) == 0 ? keys::status::kEnded
                                  : keys::status::kFailed;
}
