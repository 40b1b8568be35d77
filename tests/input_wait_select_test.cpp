// The wait in select, as macOS uses it, beyond the contract both versions
// keep: select's set never gets a descriptor it cannot hold.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/input_wait.h"

namespace {

using std::chrono::milliseconds;

// Raises the descriptor limit so that `fd` can be opened, for the lifetime
// of the object; skips the test where the hard limit does not allow it.
class RoomFor {
 public:
  explicit RoomFor(int fd) {
    getrlimit(RLIMIT_NOFILE, &earlier_);
    rlimit limit = earlier_;
    limit.rlim_cur = limit.rlim_max;
    fits_ = limit.rlim_max > static_cast<rlim_t>(fd) &&
            setrlimit(RLIMIT_NOFILE, &limit) == 0;
  }
  ~RoomFor() { setrlimit(RLIMIT_NOFILE, &earlier_); }
  RoomFor(const RoomFor&) = delete;
  RoomFor& operator=(const RoomFor&) = delete;
  bool fits() const { return fits_; }

 private:
  rlimit earlier_{};
  bool fits_ = false;
};

constexpr int kHigh = FD_SETSIZE + 476;

TEST(SelectWait, RefusesADescriptorPastItsSetInsteadOfWritingPastIt) {
  const RoomFor room(kHigh);
  if (!room.fits()) {
    GTEST_SKIP() << "the descriptor limit is too low";
  }
  const int null = open("/dev/null", O_RDONLY);
  ASSERT_EQ(dup2(null, kHigh), kHigh);
  close(null);
  EXPECT_EQ(waitForInput(kHigh, milliseconds(10)), InputWait::kFailed);
  close(kHigh);
}

TEST(SelectWait, MovesAHighDescriptorDownAndClosesTheOldOne) {
  const RoomFor room(kHigh);
  if (!room.fits()) {
    GTEST_SKIP() << "the descriptor limit is too low";
  }
  const int null = open("/dev/null", O_RDONLY);
  ASSERT_EQ(dup2(null, kHigh), kHigh);
  close(null);
  const int moved = waitableDescriptor(kHigh);
  EXPECT_GE(moved, 0);
  EXPECT_LT(moved, FD_SETSIZE);
  EXPECT_EQ(fcntl(kHigh, F_GETFD), -1) << "the old descriptor is still open";
  close(moved);
}

TEST(SelectWait, GivesNoDescriptorWhenNoneIsFreeBelowTheSet) {
  const RoomFor room(kHigh);
  if (!room.fits()) {
    GTEST_SKIP() << "the descriptor limit is too low";
  }
  const int null = open("/dev/null", O_RDONLY);
  std::vector<int> filled;
  for (int fd = 0; fd < FD_SETSIZE; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && dup2(null, fd) == fd) {
      filled.push_back(fd);
    }
  }
  ASSERT_EQ(dup2(null, kHigh), kHigh);
  const int moved = waitableDescriptor(kHigh);
  for (const int fd : filled) {
    close(fd);
  }
  close(null);
  EXPECT_EQ(moved, -1);
  EXPECT_EQ(fcntl(kHigh, F_GETFD), -1) << "the old descriptor is still open";
}

}  // namespace
