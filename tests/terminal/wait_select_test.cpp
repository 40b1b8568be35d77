// The wait in select, as macOS uses it, beyond the contract both versions
// keep: select's set never gets a descriptor it cannot hold, the last one it
// holds is waited on as it is, and no descriptor is left open on the way.

#include <fcntl.h>
#include <sys/select.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "descriptor_room.h"
#include "terminal/wait.h"

namespace terminal {
namespace {

using std::chrono::milliseconds;

// Past select's set, and far past it.
constexpr int kHigh = FD_SETSIZE + 476;

// How many descriptors below kHigh + 1 are open. A duplicate goes to the
// lowest free number, which is below that here.
int openDescriptors() {
  int open = 0;
  for (int fd = 0; fd <= kHigh; ++fd) {
    open += fcntl(fd, F_GETFD) != -1 ? 1 : 0;
  }
  return open;
}

// /dev/null open at the numbers a test asks for, with the descriptor limit
// raised for them; the test is skipped where the hard limit does not allow
// it.
class HighDescriptor : public ::testing::Test {
 protected:
  void SetUp() override {
    if (room_.state() == DescriptorRoom::kHardLimitLow) {
      GTEST_SKIP() << room_.why();
    }
    ASSERT_EQ(room_.state(), DescriptorRoom::kMade) << room_.why();
    null_ = open("/dev/null", O_RDONLY);
    ASSERT_GE(null_, 0) << std::strerror(errno);
  }

  void TearDown() override {
    for (const int fd : opened_) {
      close(fd);
    }
    close(null_);
  }

  // Opens /dev/null at `fd`, to be closed at the end unless the test did.
  void openAt(int fd) {
    ASSERT_EQ(dup2(null_, fd), fd) << std::strerror(errno);
    opened_.push_back(fd);
  }

  int null_ = -1;

 private:
  DescriptorRoom room_{kHigh};
  std::vector<int> opened_;
};

TEST_F(HighDescriptor, IsRefusedInsteadOfWrittenPastTheSet) {
  for (const int fd : {FD_SETSIZE, kHigh}) {
    SCOPED_TRACE(fd);
    openAt(fd);
    EXPECT_EQ(waitForInput(fd, milliseconds(10)), InputWait::kFailed);
  }
}

TEST_F(HighDescriptor, TheLastInTheSetIsWaitedOnAsItIs) {
  constexpr int kLast = FD_SETSIZE - 1;
  openAt(kLast);
  const int before = openDescriptors();
  EXPECT_EQ(waitableDescriptor(kLast), kLast);
  EXPECT_NE(fcntl(kLast, F_GETFD), -1) << "it was closed";
  EXPECT_EQ(openDescriptors(), before);
  // At its end, /dev/null is always readable.
  EXPECT_EQ(waitForInput(kLast, milliseconds(1000)), InputWait::kReadable);
}

TEST_F(HighDescriptor, IsMovedDownAndClosed) {
  for (const int fd : {FD_SETSIZE, kHigh}) {
    SCOPED_TRACE(fd);
    openAt(fd);
    const int before = openDescriptors();
    const int moved = waitableDescriptor(fd);
    EXPECT_GE(moved, 0);
    EXPECT_LT(moved, FD_SETSIZE);
    EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "the old descriptor is still open";
    EXPECT_EQ(openDescriptors(), before) << "one closed, one opened";
    EXPECT_EQ(waitForInput(moved, milliseconds(1000)), InputWait::kReadable);
    close(moved);
  }
}

TEST_F(HighDescriptor, GivesNoDescriptorWhenNoneIsFreeBelowTheSet) {
  openAt(kHigh);
  std::vector<int> filled;
  for (int fd = 0; fd < FD_SETSIZE; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && dup2(null_, fd) == fd) {
      filled.push_back(fd);
    }
  }
  const int before = openDescriptors();
  const int moved = waitableDescriptor(kHigh);
  const int after = openDescriptors();
  for (const int fd : filled) {
    close(fd);
  }
  EXPECT_EQ(moved, -1);
  EXPECT_EQ(fcntl(kHigh, F_GETFD), -1) << "the old descriptor is still open";
  EXPECT_EQ(after, before - 1) << "a duplicate was left open";
}

}  // namespace
}  // namespace terminal
