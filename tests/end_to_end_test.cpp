// The built program on a pseudo-terminal, as a user at a console sees it:
// the transcript, the key wait, the exit status and the terminal left as it
// was, also with its standard streams redirected or broken, under signals,
// and with the terminal gone.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "pty_session.h"

namespace {

// The ten lines, as the terminal shows them and as a file holds them.
const char* const kScreen =
    "Inserimento elemento 4\r\n"
    "Coda piena. Operazione non possibile.\r\n"
    "3 10 8 3 1 \r\n"
    "Estratto: 3\r\n"
    "Estratto: 10\r\n"
    "Estratto: 8\r\n"
    "Estratto: 3\r\n"
    "Estratto: 1\r\n"
    "Coda vuota, estrazione non possibile.\r\n"
    "<nessun elemento in coda>\r\n";
const char* const kFile =
    "Inserimento elemento 4\n"
    "Coda piena. Operazione non possibile.\n"
    "3 10 8 3 1 \n"
    "Estratto: 3\n"
    "Estratto: 10\n"
    "Estratto: 8\n"
    "Estratto: 3\n"
    "Estratto: 1\n"
    "Coda vuota, estrazione non possibile.\n"
    "<nessun elemento in coda>\n";

// Whether two terminal modes are the same, field by field, every control
// character and both speeds included.
bool sameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) &&
         cfgetospeed(&a) == cfgetospeed(&b);
}

void expectExitStatus(int status, int expected) {
  ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
  EXPECT_EQ(WEXITSTATUS(status), expected);
}

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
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

// In the child: puts `path` in place of standard stream `fd`.
void redirect(int fd, const char* path, int flags) {
  const int file = open(path, flags);
  dup2(file, fd);
  close(file);
}

// A session that has shown the whole transcript and waits for its key.
class Demo : public ::testing::Test {
 protected:
  void start(const PtySession::ChildSetup& setup = {}) {
    session_ = std::make_unique<PtySession>(demoCommand(), setup);
  }

  // Starts the program and waits until it waits for a key, the transcript
  // on the screen.
  void startWaiting(const PtySession::ChildSetup& setup = {}) {
    start(setup);
    ASSERT_TRUE(session_->readUntil(kScreen, deadlineIn()))
        << "shown: " << session_->output();
    ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
  }

  // Starts the program with its standard output elsewhere, and waits for
  // the key wait.
  void startWaitingWithOutputAway(const PtySession::ChildSetup& setup) {
    start(setup);
    ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
  }

  // Types `keys` and returns the wait status of the program's end.
  int press(const std::string& keys) {
    session_->type(keys);
    const std::optional<int> status = session_->waitForExit(deadlineIn());
    EXPECT_TRUE(status.has_value()) << "the program did not end";
    return status.value_or(-1);
  }

  void expectModeAsAtStart() {
    EXPECT_TRUE(sameMode(session_->mode(), session_->modeAtStart()));
  }

  std::unique_ptr<PtySession> session_;
};

TEST_F(Demo, ShowsTheTranscriptAndEndsWithTheKeyUnechoed) {
  startWaiting();
  EXPECT_FALSE(sameMode(session_->mode(), session_->modeAtStart()));
  expectExitStatus(press("a"), 97);
  EXPECT_EQ(session_->output(), kScreen);
  expectModeAsAtStart();
}

TEST_F(Demo, EndsWithTheValueOfTheKey) {
  struct Case {
    const char* name;
    const char* bytes;
    int status;
  };
  const Case cases[] = {
      {"a", "a", 97},
      {"Enter", "\r", 13},
      {"Ctrl+C", "\x03", 3},
      {"Ctrl+Z", "\x1a", 26},
      {"Ctrl+S", "\x13", 19},
      {"Ctrl+V", "\x16", 22},
      {"Backspace", "\x7f", 127},
      {"Up", "\x1b[A", 0},
      {"F5", "\x1b[15~", 0},
      {"Escape", "\x1b", 27},
      {"Alt+x", "\x1bx", 120},
      {"e grave in UTF-8", "\xc3\xa8", 232},
      {"e grave in Latin-1", "\xe8", 232},
      {"cut-short sequence", "\x1b[1", 0},
      {"Ctrl+C as CSI u", "\x1b[99;5u", 3},
      {"Shift+a as CSI u", "\x1b[97;2u", 65},
      {"Ctrl+C through modifyOtherKeys", "\x1b[27;5;99~", 3},
      {"keypad Enter in application mode", "\x1bOM", 13},
      {"keypad 7 in application mode", "\x1bOw", 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startWaiting();
    expectExitStatus(press(c.bytes), c.status);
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
  EXPECT_EQ(readFile(output.path()), kFile);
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
  const Case cases[] = {
      {"full device", [] { redirect(STDOUT_FILENO, "/dev/full", O_WRONLY); }},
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startWaitingWithOutputAway(c.setup);
    expectExitStatus(press("a"), 97);
    expectModeAsAtStart();
  }
}

TEST_F(Demo, PutsTheModeBackAndEndsByATerminationSignal) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    startWaiting([] {
      // No core file for SIGQUIT.
      const rlimit none{0, 0};
      setrlimit(RLIMIT_CORE, &none);
    });
    kill(session_->pid(), signal);
    const std::optional<int> status = session_->waitForExit(deadlineIn());
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFSIGNALED(*status)) << "wait status " << *status;
    EXPECT_EQ(WTERMSIG(*status), signal);
    expectModeAsAtStart();
  }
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

// Reads one line the shell below reports, such as "pid 123" or "stopped".
std::string readReport(int fd, Clock::time_point deadline) {
  std::string line;
  char byte = 0;
  while (line.empty() || line.back() != '\n') {
    if (!readableBy(fd, deadline) || read(fd, &byte, 1) != 1) {
      break;
    }
    line.push_back(byte);
  }
  return line;
}

// In the child on the terminal: a shell with job control. It runs the
// program in a process group of its own in the foreground and reports its
// pid, each time it stops, and its end, whose status it ends with.
[[noreturn]] void runAsJob(int report) {
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    execCommand(demoCommand());
  }
  setpgid(job, job);
  signal(SIGTTOU, SIG_IGN);
  tcsetpgrp(STDIN_FILENO, job);
  dprintf(report, "pid %d\n", static_cast<int>(job));
  for (;;) {
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) != job) {
      _exit(126);
    }
    if (WIFSTOPPED(status)) {
      dprintf(report, "stopped\n");
      continue;
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
  }
}

TEST_F(Demo, StopsWithTheModeBackAndGoesOnWaitingWhenContinued) {
  std::array<int, 2> report{};
  ASSERT_EQ(pipe(report.data()), 0);
  const int writeEnd = report[1];
  start([writeEnd] { runAsJob(writeEnd); });
  close(report[1]);
  const std::string pidLine = readReport(report[0], deadlineIn());
  ASSERT_EQ(pidLine.rfind("pid ", 0), 0U) << pidLine;
  const pid_t job = std::atoi(pidLine.c_str() + 4);
  ASSERT_TRUE(session_->readUntil(kScreen, deadlineIn()));
  ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));

  kill(job, SIGTSTP);
  EXPECT_EQ(readReport(report[0], deadlineIn()), "stopped\n");
  EXPECT_TRUE(session_->waitForLineMode(deadlineIn()));
  expectModeAsAtStart();

  kill(job, SIGCONT);
  ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
  expectExitStatus(press("a"), 97);
  EXPECT_EQ(session_->output(), kScreen);
  expectModeAsAtStart();
  close(report[0]);
}

TEST(DemoWithoutTerminal, EndsAtOnceWithMinusOneAfterTheTranscript) {
  const Clock::time_point deadline = deadlineIn();
  std::array<int, 2> output{};
  ASSERT_EQ(pipe(output.data()), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setsid();  // a new session: no controlling terminal
    redirect(STDIN_FILENO, "/dev/null", O_RDONLY);
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    close(output[1]);
    execCommand(demoCommand());
  }
  close(output[1]);
  std::string written;
  std::array<char, 512> buffer{};
  for (;;) {
    if (!readableBy(output[0], deadline)) {
      break;
    }
    const ssize_t count = read(output[0], buffer.data(), buffer.size());
    if (count <= 0) {
      break;
    }
    written.append(buffer.data(), static_cast<std::size_t>(count));
  }
  close(output[0]);
  const std::optional<int> status = waitForChild(child, deadline);
  if (!status) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    FAIL() << "the program did not end; it wrote: " << written;
  }
  EXPECT_EQ(written, kFile);
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 255);
}

}  // namespace
