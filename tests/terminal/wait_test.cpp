// The wait for input, on pipes: what each way of ending it gives, and that a
// descriptor of any number can be waited on. Built once with each version of
// the wait.

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>

#include "descriptor_pair.h"
#include "descriptor_room.h"
#include "terminal/wait.h"

namespace terminal {
namespace {

using std::chrono::milliseconds;

// A pipe of the test's own, both ends closed afterwards.
class Pipe {
 public:
  Pipe() {
    if (pipe(ends_.ends.data()) != 0) {
      ADD_FAILURE() << "pipe failed";
    }
  }

  int reader() const { return ends_.ends[0]; }
  void setReader(int fd) { ends_.ends[0] = fd; }
  void send(char byte) const { ASSERT_EQ(write(ends_.ends[1], &byte, 1), 1); }
  void closeWriter() { ends_.closeEnd(1); }

 private:
  DescriptorPair ends_;
};

TEST(InputWait, IsReadableWhenAByteIsWaiting) {
  Pipe input;
  input.send('a');
  EXPECT_EQ(waitForInput(input.reader(), milliseconds(1000)),
            InputWait::kReadable);
}

TEST(InputWait, TimesOutWhenNothingComes) {
  Pipe input;
  EXPECT_EQ(waitForInput(input.reader(), milliseconds(10)),
            InputWait::kTimedOut);
  EXPECT_EQ(waitForInput(input.reader(), milliseconds(0)),
            InputWait::kTimedOut);
}

TEST(InputWait, IsReadableWhenTheInputIsGoneSoThatTheReadTellsIt) {
  Pipe input;
  input.closeWriter();
  EXPECT_EQ(waitForInput(input.reader(), milliseconds(1000)),
            InputWait::kReadable);
}

TEST(InputWait, FailsOnADescriptorThatIsNotOpen) {
  int closed = -1;
  {
    const Pipe input;
    closed = input.reader();
  }
  EXPECT_EQ(waitForInput(closed, milliseconds(10)), InputWait::kFailed);
}

volatile std::sig_atomic_t gAlarms = 0;
void countAlarm(int /*signal*/) { gAlarms = gAlarms + 1; }

// An alarm every millisecond for as long as it lives, each one interrupting
// whatever system call is under way.
class AlarmsEveryMillisecond {
 public:
  AlarmsEveryMillisecond() {
    struct sigaction action = {};
    action.sa_handler = countAlarm;  // no SA_RESTART: calls are interrupted
    sigemptyset(&action.sa_mask);
    EXPECT_EQ(sigaction(SIGALRM, &action, &earlier_), 0);
    itimerval alarms{};
    alarms.it_value.tv_usec = 1000;
    alarms.it_interval.tv_usec = 1000;
    gAlarms = 0;
    EXPECT_EQ(setitimer(ITIMER_REAL, &alarms, nullptr), 0);
  }
  ~AlarmsEveryMillisecond() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &earlier_, nullptr);
  }
  AlarmsEveryMillisecond(const AlarmsEveryMillisecond&) = delete;
  AlarmsEveryMillisecond& operator=(const AlarmsEveryMillisecond&) = delete;

 private:
  struct sigaction earlier_ = {};
};

TEST(InputWait, GoesOnWaitingThroughSignalsAndCountsTheTimeSpent) {
  // An alarm every millisecond interrupts the wait many times. A wait that
  // gave up on one would fail; one that started its timeout afresh after
  // each would never end.
  const AlarmsEveryMillisecond alarms;
  Pipe input;
  EXPECT_EQ(waitForInput(input.reader(), milliseconds(50)),
            InputWait::kTimedOut);
  EXPECT_GT(gAlarms, 0);
}

TEST(InputWait, NeverTimesOutBeforeItsTimeout) {
  // Only a lower bound, which holds however loaded the machine is. What is
  // left of the timeout after an interruption is mostly a fraction of a
  // millisecond more than whole ones: a wait that rounded it down would
  // end that fraction early.
  for (const bool interrupted : {false, true}) {
    SCOPED_TRACE(interrupted ? "an alarm every millisecond" : "no signal");
    for (const int timeout : {1, 2, 7, 30}) {
      SCOPED_TRACE(timeout);
      Pipe input;
      std::optional<AlarmsEveryMillisecond> alarms;
      if (interrupted) {
        alarms.emplace();
      }
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(waitForInput(input.reader(), milliseconds(timeout)),
                InputWait::kTimedOut);
      const auto spent = std::chrono::steady_clock::now() - start;
      EXPECT_GE(spent, milliseconds(timeout))
          << "ended after "
          << std::chrono::duration<double, std::milli>(spent).count() << " ms";
    }
  }
}

TEST(InputWait, WaitsOnADescriptorPastTheSelectLimit) {
  constexpr int kHigh = 1500;
  const DescriptorRoom room(kHigh);
  if (room.state() == DescriptorRoom::kHardLimitLow) {
    GTEST_SKIP() << room.why();
  }
  ASSERT_EQ(room.state(), DescriptorRoom::kMade) << room.why();

  Pipe input;
  ASSERT_EQ(dup2(input.reader(), kHigh), kHigh) << std::strerror(errno);
  close(input.reader());
  const int waitable = waitableDescriptor(kHigh);
  input.setReader(waitable);
  ASSERT_GE(waitable, 0);
  EXPECT_EQ(waitForInput(waitable, milliseconds(10)), InputWait::kTimedOut);
  input.send('x');
  EXPECT_EQ(waitForInput(waitable, milliseconds(1000)), InputWait::kReadable);
  char byte = 0;
  EXPECT_EQ(read(waitable, &byte, 1), 1);
  EXPECT_EQ(byte, 'x');
}

}  // namespace
}  // namespace terminal
