// The built program on a pseudo-terminal, as a user at a console sees it:
// the transcript, the key wait, the exit status and the terminal left as it
// was, also with its standard streams redirected or broken, under signals,
// and with the terminal gone.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "demo_fixture.h"
#include "descriptor_pair.h"
#include "descriptor_room.h"
#include "file_text.h"
#include "inject_fault.h"
#include "keys.h"
#include "pty_session.h"
#include "reads_noted.h"

namespace {

// The highest descriptor of process `pid` that is open on `path`, as Linux
// shows it in /proc; -1 if none.
int highestDescriptorOn(const std::string& path, pid_t pid) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/fd/";
  int highest = -1;
  for (int fd = 0; fd < 4096; ++fd) {
    std::array<char, 256> target{};
    const ssize_t length = readlink((folder + std::to_string(fd)).c_str(),
                                    target.data(), target.size() - 1);
    if (length > 0 &&
        path == std::string(target.data(), static_cast<std::size_t>(length))) {
      highest = fd;
    }
  }
  return highest;
}

// A file name of this test's own, removed afterwards.
class TempFile {
 public:
  explicit TempFile(const std::string& contents = "") {
    std::array<char, 32> name{};
    std::snprintf(name.data(), name.size(), "/tmp/queue-demo-XXXXXX");
    const int fd = mkstemp(name.data());
    path_ = name.data();
    if (fd >= 0) {
      if (!contents.empty() &&
          write(fd, contents.data(), contents.size()) < 0) {
        ADD_FAILURE() << "cannot fill " << path_;
      }
      close(fd);
    }
  }
  ~TempFile() { std::remove(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST_F(Demo, ShowsTheTranscriptAndEndsWithTheKeyUnechoed) {
  startWaiting();
  EXPECT_FALSE(sameMode(session_->mode(), session_->modeAtStart()));
  expectExitStatus(press("a"), 97);
  EXPECT_EQ(session_->output(), kScreen);
  expectModeAsAtStart();
}

TEST_F(Demo, EndsWithTheValueOfTheKey) {
  for (const TypedKey& key : typedKeys()) {
    SCOPED_TRACE(key.name);
    startWaiting();
    expectExitStatus(press(key.bytes), exitStatusOf(key));
    EXPECT_EQ(session_->output(), kScreen);
    expectModeAsAtStart();
  }
}

TEST_F(Demo, TakesOnlyItsKeyFromTheTerminal) {
  struct Case {
    const char* name;
    const char* bytes;
    int status;
    const char* left;
  };
  const Case cases[] = {
      {"Up, nothing after", "\x1b[A", 0, ""},
      {"F5, nothing after", "\x1b[15~", 0, ""},
      {"e grave, nothing after", "\xc3\xa8", 232, ""},
      {"two letters", "ab", 97, "b"},
      {"Up then a letter", "\x1b[Ax", 0, "x"},
      {"Enter then Up", "\r\x1b[A", 13, "\x1b[A"},
      // kitty's text with acute accents, 48 bytes, past the 32 that bound
      // any other key: read to its end, after Alt's Escape too.
      {"a long key", "\x1b[101;1;101:769:769:769:769:769:769:769:769:769u", 101,
       ""},
      {"Alt with a long key",
       "\x1b\x1b[101;1;101:769:769:769:769:769:769:769:769:769u", 101, ""},
      {"Alt with a long key, then a letter",
       "\x1b\x1b[101;1;101:769:769:769:769:769:769:769:769:769ux", 101, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startWaiting();
    const int terminal = session_->openTerminal();
    ASSERT_GE(terminal, 0);
    expectExitStatus(press(c.bytes), c.status);
    expectModeAsAtStart();
    EXPECT_EQ(pendingInput(terminal, std::strlen(c.left), deadlineIn()),
              c.left);
    EXPECT_EQ(pendingInput(terminal, 0, deadlineIn()), "");
  }
}

TEST_F(Demo, WritesTheLinesToAFileAndStillWaits) {
  TempFile output;
  startWaitingWithOutputAway([&output] {
    redirect(STDOUT_FILENO, output.path().c_str(), O_WRONLY | O_TRUNC);
  });
  EXPECT_EQ(contentOf(output.path()), kFile);
  expectExitStatus(press("a"), 97);
  EXPECT_EQ(session_->output(), "");
  expectModeAsAtStart();
}

TEST_F(Demo, WaitsOnTheTerminalWhateverStandardInputHolds) {
  TempFile input("x\n");
  startWaiting(
      [&input] { redirect(STDIN_FILENO, input.path().c_str(), O_RDONLY); });
  expectExitStatus(press("a"), 97);
  EXPECT_EQ(session_->output(), kScreen);
}

TEST_F(Demo, GoesOnToTheKeyWhenStandardOutputIsBroken) {
  struct Case {
    const char* name;
    PtySession::ChildSetup setup;
  };
  std::vector<Case> cases = {
      {"closed", [] { close(STDOUT_FILENO); }},
      {"pipe without a reader",
       [] {
         std::array<int, 2> ends{};
         if (pipe(ends.data()) == 0) {
           close(ends[0]);
           dup2(ends[1], STDOUT_FILENO);
           close(ends[1]);
         }
       }},
      {"all three standard streams closed, the terminal opens as 0",
       [] {
         // One descriptor on the terminal stays, higher up: with none, the
         // session's side of it would read as hung up.
         dup2(STDIN_FILENO, 10);
         for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
           close(fd);
         }
       }},
  };
  if (access("/dev/full", W_OK) == 0) {  // Linux and FreeBSD; not macOS
    cases.push_back({"full device",
                     [] { redirect(STDOUT_FILENO, "/dev/full", O_WRONLY); }});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startWaitingWithOutputAway(c.setup);
    expectExitStatus(press("a"), 97);
    expectModeAsAtStart();
  }
}

TEST_F(Demo, ReadsTheKeyInAnyModeItFindsAndPutsThatModeBack) {
  // Each mode at start with a key whose value depends on the program
  // switching that mode's difference off, or on putting it back exactly.
  const auto lineEnds = [](termios& mode) { mode.c_iflag |= INLCR | IGNCR; };
  const auto flowControl = [](termios& mode) {
    mode.c_iflag |= IXON | IXOFF | IXANY;
  };
  struct Case {
    const char* name;
    PtySession::ModeChange change;
    std::string screen;  // the transcript as this mode shows it
    const char* bytes;
    int status;
  };
  const Case cases[] = {
      // Raw output turns no newline into CR LF.
      {"already raw", [](termios& mode) { cfmakeraw(&mode); }, kFile, "\r", 13},
      {"-icrnl, Enter", [](termios& mode) { mode.c_iflag &= ~ICRNL; }, kScreen,
       "\r", 13},
      {"inlcr igncr, Ctrl+J", lineEnds, kScreen, "\n", 10},
      {"inlcr igncr, Enter", lineEnds, kScreen, "\r", 13},
      {"istrip, e grave", [](termios& mode) { mode.c_iflag |= ISTRIP; },
       kScreen, "\xc3\xa8", 232},
      {"-isig, Ctrl+C", [](termios& mode) { mode.c_lflag &= ~ISIG; }, kScreen,
       "\x03", 3},
      {"ixon ixoff ixany, Ctrl+S", flowControl, kScreen, "\x13", 19},
      {"ixon ixoff ixany, Ctrl+Q", flowControl, kScreen, "\x11", 17},
      {"non-canonical with VMIN 0 and VTIME 0",
       [](termios& mode) {
         mode.c_lflag &= ~ICANON;
         mode.c_cc[VMIN] = 0;
         mode.c_cc[VTIME] = 0;
       },
       kScreen, "a", 97},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start({}, c.change);
    ASSERT_TRUE(session_->readUntil(c.screen, deadlineIn()))
        << "shown: " << session_->output();
    ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
    expectExitStatus(press(c.bytes), c.status);
    EXPECT_EQ(session_->output(), c.screen);
    expectModeAsAtStart();
  }
}

// The program waits for input in select on macOS, whose poll rejects
// terminals, and in poll elsewhere: the build says which
// (app/terminal/CMakeLists.txt).
constexpr bool kWaitsInSelect = QUEUE_DEMO_WAITS_IN_SELECT != 0;

// In the child: leaves descriptors 3 up to kOpenBelow - 1 open, as a parent
// with many open would, so that the terminal opens past them, past 1024
// where a select set ends. A failure ends the child, saying why on the
// terminal.
constexpr int kOpenBelow = 1100;
void leaveManyDescriptorsOpen() {
  const int null = open("/dev/null", O_RDONLY);
  for (int fd = 3; fd < kOpenBelow; ++fd) {
    if (null < 0 || dup2(null, fd) != fd) {
      const std::string why = "cannot open descriptor " + std::to_string(fd) +
                              ": " + std::strerror(errno) + "\n";
      const ssize_t ignored = write(STDOUT_FILENO, why.data(), why.size());
      static_cast<void>(ignored);
      _exit(125);
    }
  }
}

// Room for them, and above them for the terminal and whatever else the
// program or its launcher opens.
constexpr int kRoomUpTo = kOpenBelow + 100;

TEST_F(Demo, ReadsEveryKindOfKeyWithTheTerminalOnAHighDescriptor) {
  if (kWaitsInSelect) {
    GTEST_SKIP() << "select cannot wait on a descriptor past FD_SETSIZE, and "
                    "with every one below it taken there is none to move the "
                    "terminal to: the program ends with -1, as Demo."
                    "EndsWithMinusOneWhereSelectCannotWaitOnTheTerminal "
                    "shows";
  }
  const DescriptorRoom room(kRoomUpTo);
  if (room.state() == DescriptorRoom::kHardLimitLow) {
    GTEST_SKIP() << room.why();
  }
  ASSERT_EQ(room.state(), DescriptorRoom::kMade) << room.why();
  for (const char* name : {"Up", "Escape", "e grave in UTF-8", "Alt+x"}) {
    SCOPED_TRACE(name);
    const TypedKey key = typedKey(name);
    startWaiting(leaveManyDescriptorsOpen);
    if (access("/proc/self/fd", F_OK) == 0) {  // where the kernel shows it
      EXPECT_GE(highestDescriptorOn("/dev/tty", session_->pid()), 1024);
    }
    expectExitStatus(press(key.bytes), exitStatusOf(key));
    expectModeAsAtStart();
  }
}

TEST_F(Demo, EndsWithMinusOneWhereSelectCannotWaitOnTheTerminal) {
  if (!kWaitsInSelect) {
    GTEST_SKIP() << "poll waits on a descriptor of any number, as Demo."
                    "ReadsEveryKindOfKeyWithTheTerminalOnAHighDescriptor "
                    "shows";
  }
  const DescriptorRoom room(kRoomUpTo);
  if (room.state() == DescriptorRoom::kHardLimitLow) {
    GTEST_SKIP() << room.why();
  }
  ASSERT_EQ(room.state(), DescriptorRoom::kMade) << room.why();
  start(leaveManyDescriptorsOpen);
  ASSERT_TRUE(session_->readUntil(kScreen, deadlineIn()))
      << "shown: " << session_->output();
  const std::optional<int> status = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  expectExitStatus(*status, 255);
  EXPECT_EQ(session_->output(), kScreen);
  expectModeAsAtStart();
}

TEST_F(Demo, WaitsForTheRestOfAKeyTypedInTwoWrites) {
  // Once the program has taken the first write, the second comes after a
  // pause: the typist's, not a wait for the program. It is long enough for
  // a wait that ends at once to miss the second write, and well within the
  // 30 ms that the program waits for a key's next byte, if the machine
  // keeps up. It may not: a run in which the second write came too late
  // after the first, as measured here, shows nothing and is tried again.
  constexpr auto kPause = std::chrono::milliseconds(5);
  constexpr auto kWellWithinTheWait = std::chrono::milliseconds(25);
  constexpr int kRuns = 10;
  struct Case {
    const char* name;
    const char* first;
    const char* second;
    int status;
  };
  const Case cases[] = {
      {"Up", "\x1b", "[A", 0},
      {"Alt+a", "\x1b", "a", 97},
      {"e grave in UTF-8", "\xc3", "\xa8", 232},
  };
  std::string shownNothing;  // the cases that no run could show
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int tooLate = 0;
    for (; tooLate < kRuns; ++tooLate) {
      ReadsNoted reads;
      startWaiting(reads.inChild());
      const int terminal = session_->openTerminal();
      ASSERT_GE(terminal, 0);
      // The program cannot have taken the first write before this.
      const Clock::time_point first = Clock::now();
      session_->type(c.first);
      ASSERT_TRUE(reads.waitForRead(std::strlen(c.first)))
          << "the first write was not read";
      std::this_thread::sleep_for(kPause);
      session_->type(c.second);
      // The second write has come by now.
      const Clock::duration apart = Clock::now() - first;
      const std::optional<int> status = session_->waitForExit(deadlineIn());
      ASSERT_TRUE(status.has_value()) << "the program did not end";
      if (apart >= kWellWithinTheWait) {
        continue;
      }
      expectExitStatus(*status, c.status);
      expectModeAsAtStart();
      EXPECT_EQ(pendingInput(terminal, 0, deadlineIn()), "");
      break;
    }
    if (tooLate == kRuns) {
      shownNothing += std::string(" ") + c.name;
    }
  }
  if (!shownNothing.empty()) {
    // A machine this loaded shows nothing of the wait; it is no fault.
    GTEST_SKIP() << "the second write came too late every time for"
                 << shownNothing;
  }
}

// A pair of connected datagram sockets, closed at the end.
struct DatagramPair {
  DatagramPair() {
    if (socketpair(AF_UNIX, SOCK_DGRAM, 0, sockets.ends.data()) != 0) {
      ADD_FAILURE() << "socketpair failed: " << std::strerror(errno);
    }
  }

  // The datagrams that have come at the first socket, taken without
  // waiting.
  std::vector<std::string> take() const {
    std::vector<std::string> taken;
    std::array<char, 4096> datagram{};
    ssize_t size = 0;
    while ((size = recv(sockets.ends[0], datagram.data(), datagram.size(),
                        MSG_DONTWAIT)) > 0) {
      taken.emplace_back(datagram.data(), static_cast<std::size_t>(size));
    }
    return taken;
  }

  DescriptorPair sockets;
};

TEST_F(Demo, WritesEachLineTheMomentItEnds) {
  // Standard output is a datagram socket, where each write arrives as a
  // datagram of its own: a line end that no flush followed would come
  // joined to what was written after it. A socket holds only a few
  // datagrams (Linux: 10 by default), so they are taken as they come.
  DatagramPair output;
  start([&output] {
    dup2(output.sockets.ends[1], STDOUT_FILENO);
    close(output.sockets.ends[0]);
    close(output.sockets.ends[1]);
  });
  output.sockets.closeEnd(1);
  std::vector<std::string> writes;
  const auto takeWrites = [&writes, &output] {
    for (std::string& taken : output.take()) {
      writes.push_back(std::move(taken));
    }
  };
  const Clock::time_point deadline = deadlineIn();
  while (!session_->waitForKeyMode(
      std::min(deadline, deadlineIn(std::chrono::milliseconds(10))))) {
    takeWrites();
    ASSERT_LT(Clock::now(), deadline) << "the program never waited for a key";
  }
  expectExitStatus(press("a"), 97);
  takeWrites();
  std::string written;
  for (const std::string& piece : writes) {
    EXPECT_EQ(piece.find('\n'), piece.size() - 1)
        << "a line end with more after it in one write: " << piece;
    written += piece;
  }
  EXPECT_EQ(written, kFile);
}

TEST_F(Demo, EndsAtOnceWithMinusOneWhenTheTerminalHangsUp) {
  startWaiting([] { signal(SIGHUP, SIG_IGN); });
  session_->hangUp();
  const std::optional<int> status = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  expectExitStatus(*status, 255);
}

TEST_F(Demo, EndsByHangupWhenTheTerminalGoesAway) {
  startWaiting();
  session_->hangUp();
  const std::optional<int> status = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  ASSERT_TRUE(WIFSIGNALED(*status)) << "wait status " << *status;
  EXPECT_EQ(WTERMSIG(*status), SIGHUP);
}

TEST(DemoWithoutTerminal, EndsAtOnceWithMinusOneAfterTheTranscript) {
  const DetachedRun run = runWithoutTerminal(demoCommand(), deadlineIn());
  ASSERT_TRUE(run.status.has_value())
      << "the program did not end; it wrote: " << run.output;
  EXPECT_EQ(run.output, kFile);
  expectExitStatus(*run.status, 255);
}

TEST_F(Demo, WaitsOnThroughShiftAloneAsKittySendsIt) {
  // kitty, with every flag of its keyboard protocol pushed, sends Shift's
  // own press and release, in two writes; only the key after them ends the
  // wait.
  struct Case {
    const char* name;
    const char* key;
    int status;
  };
  const Case cases[] = {
      {"then a", "\x1b[97;;97u", 97},
      {"then Ctrl+C", "\x1b[57442u\x1b[99;5u", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadsNoted reads;
    startWaiting(reads.inChild());
    const int terminal = session_->openTerminal();
    ASSERT_GE(terminal, 0);
    const std::string shift = "\x1b[57441u";
    const std::string shiftReleased = "\x1b[57441;2:3u";
    session_->type(shift);
    session_->type(shiftReleased);
    ASSERT_TRUE(reads.waitForRead(shift.size() + shiftReleased.size()))
        << "Shift was not read";
    expectExitStatus(press(c.key), c.status);
    expectModeAsAtStart();
    EXPECT_EQ(pendingInput(terminal, 0, deadlineIn()), "");
  }
}

TEST_F(Demo, LeavesTheReleaseOfItsKeyUnread) {
  // A key and its release in one write, as kitty sends them with every flag
  // of its keyboard protocol pushed: the release is for whoever reads next.
  struct Case {
    const char* name;
    const char* key;
    const char* release;
    int status;
  };
  const Case cases[] = {
      {"a", "\x1b[97;;97u", "\x1b[97;1:3u", 97},
      {"Shift+a", "\x1b[57441u\x1b[97:65;2;65u", "\x1b[57441;2:3u\x1b[97;1:3u",
       65},
      {"Enter", "\x1b[13u", "\x1b[13;1:3u", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startWaiting();
    const int terminal = session_->openTerminal();
    ASSERT_GE(terminal, 0);
    expectExitStatus(press(std::string(c.key) + c.release), c.status);
    expectModeAsAtStart();
    EXPECT_EQ(pendingInput(terminal, std::strlen(c.release), deadlineIn()),
              c.release);
    EXPECT_EQ(pendingInput(terminal, 0, deadlineIn()), "");
  }
}

}  // namespace
