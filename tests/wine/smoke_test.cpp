// The Windows build under Wine on a pseudo-terminal: the ten lines as the
// console paints them, and the exit status of a few keys.
//
// Wine's console is not Windows'. It paints the screen with cursor moves,
// writing a space as "erase to the end of the line, one column right", so
// the test replays that painting on a screen of its own and compares what
// a user would see there; a space at the end of a line is not seen, and is
// left out on both sides. Where Wine and the Windows documentation differ,
// the program follows the documentation.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keys.h"
#include "pty_session.h"
#include "transcript.h"
#include "wine_prefix.h"

namespace {

// The lines that a console's output paints, each without its trailing
// spaces. Knows the little that Wine sends: text, CR, LF, cursor forward
// and sequences that change nothing seen here.
std::vector<std::string> paintedLines(const std::string& output) {
  std::vector<std::string> lines(1);
  std::size_t column = 0;
  for (std::size_t i = 0; i < output.size(); ++i) {
    const char byte = output[i];
    if (byte == '\x1b' && i + 1 < output.size() && output[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < output.size() &&
             !(output[end] >= '@' && output[end] <= '~')) {
        ++end;
      }
      if (end < output.size() && output[end] == 'C') {
        const std::string count = output.substr(i + 2, end - i - 2);
        column += count.empty() ? 1 : std::stoul(count);
      }
      i = end;
    } else if (byte == '\r') {
      column = 0;
    } else if (byte == '\n') {
      lines.emplace_back();
    } else {
      std::string& line = lines.back();
      if (line.size() <= column) {
        line.resize(column + 1, ' ');
      }
      line[column] = byte;
      ++column;
    }
  }
  for (std::string& line : lines) {
    line.erase(line.find_last_not_of(' ') + 1);
  }
  while (!lines.empty() && lines.back().empty()) {
    lines.pop_back();
  }
  return lines;
}

class WindowsBuildUnderWine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(makeWinePrefix(), ""); }
};

TEST_F(WindowsBuildUnderWine, PaintsTheTranscriptAndEndsWithTheKey) {
  for (const char* name : {"a", "Enter", "Up", "F1 as SS3"}) {
    SCOPED_TRACE(name);
    const TypedKey key = typedKey(name);
    PtySession session({QUEUE_DEMO_WINE, QUEUE_DEMO_WINDOWS_EXE}, quietWine);
    const Clock::time_point deadline = deadlineIn(std::chrono::minutes(1));
    ASSERT_TRUE(session.readUntil(
        [](const std::string& output) {
          return paintedLines(output).size() >= transcriptLines().size();
        },
        deadline))
        << session.output();
    // Wine's console host puts the terminal in a raw mode of its own.
    ASSERT_TRUE(session.waitForKeyMode(deadline));
    session.type(key.bytes);
    const std::optional<int> status = session.waitForExit(deadline);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "wait status " << *status;
    EXPECT_EQ(WEXITSTATUS(*status), exitStatusOf(key));
    EXPECT_EQ(paintedLines(session.output()), transcriptAsSeen());
  }
}

}  // namespace
