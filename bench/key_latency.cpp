// How long the program takes from a key press to its end: it runs the built
// program on a pseudo-terminal many times, presses a key once it waits, and
// prints the median and the spread of the time to its exit for each key.
// A lone Escape takes the decoder's wait for a following byte on top.
//
// Usage: key_latency [runs]   (21 runs per key unless told)

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "keys.h"
#include "pty_session.h"
#include "terminal/reader.h"

namespace {

// One run: the time from the key's write to the program's end, in
// milliseconds, or a negative number if the run went wrong.
double timeOneRun(const TypedKey& key) {
  PtySession session(demoCommand());
  if (!session.waitForKeyMode(deadlineIn())) {
    return -1;
  }
  const Clock::time_point pressed = Clock::now();
  session.type(key.bytes);
  const std::optional<int> status = session.waitForExit(deadlineIn());
  const Clock::time_point ended = Clock::now();
  if (!status || !WIFEXITED(*status) ||
      WEXITSTATUS(*status) != exitStatusOf(key)) {
    return -1;
  }
  return std::chrono::duration<double, std::milli>(ended - pressed).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

  std::printf("Escape wait: %lld ms; %d runs per key\n",
              static_cast<long long>(terminal::kSequenceWait.count()), runs);
  std::printf("%-8s %10s %10s %10s\n", "key", "median ms", "min ms", "max ms");
  for (const char* name : {"a", "Up", "Escape"}) {
    const TypedKey key = typedKey(name);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
      const double time = timeOneRun(key);
      if (time < 0) {
        std::fprintf(stderr, "a run with %s went wrong\n", key.name);
        return 1;
      }
      times.push_back(time);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-8s %10.2f %10.2f %10.2f\n", key.name,
                times[times.size() / 2], times.front(), times.back());
  }
  return 0;
}
