// PtySession: forkpty, packet mode and deadline-bound reads; and a run with
// no terminal.

#include "pty_session.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "open_pty.h"

namespace {

// A pipe that the SIGCHLD handler writes to, so a wait for a child's end can
// wait for it next to the terminal's output and wake the moment it comes.
std::array<int, 2> gChildNews = {-1, -1};

void noteChildNews(int /*signal*/) {
  const int savedErrno = errno;
  const ssize_t ignored = write(gChildNews[1], "c", 1);
  static_cast<void>(ignored);
  errno = savedErrno;
}

void watchChildren() {
  static const bool watching = [] {
    if (pipe(gChildNews.data()) != 0) {
      throw std::runtime_error("pipe failed");
    }
    for (const int end : gChildNews) {
      fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
      fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    struct sigaction action = {};
    action.sa_handler = noteChildNews;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGCHLD, &action, nullptr);
    return true;
  }();
  static_cast<void>(watching);
}

// Waits up to `timeout` until `first` or `second` (-1 for none) can be read,
// and says which can. In select, as poll does not work on terminals
// everywhere (macOS rejects them). Returns select's result: -1 when a signal
// came first.
int waitReadable(int first, int second, int timeout,
                 std::array<bool, 2>& readable) {
  fd_set set;
  FD_ZERO(&set);
  for (const int fd : {first, second}) {
    if (fd >= 0) {
      FD_SET(fd, &set);
    }
  }
  timeval wait{};
  wait.tv_sec = timeout / 1000;
  wait.tv_usec = static_cast<decltype(wait.tv_usec)>(timeout % 1000) * 1000;
  const int ready =
      select(std::max(first, second) + 1, &set, nullptr, nullptr, &wait);
  readable = {first >= 0 && ready > 0 && FD_ISSET(first, &set),
              second >= 0 && ready > 0 && FD_ISSET(second, &set)};
  return ready;
}

// Empties the pipe of news once it has woken a wait.
void drainChildNews() {
  std::array<char, 64> news{};
  while (read(gChildNews[0], news.data(), news.size()) > 0) {
  }
}

}  // namespace

int millisecondsUntil(Clock::time_point deadline) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

std::optional<int> waitForChild(pid_t child, Clock::time_point deadline,
                                int options) {
  watchChildren();
  int status = 0;
  while (waitpid(child, &status, options | WNOHANG) != child) {
    if (Clock::now() >= deadline) {
      return std::nullopt;
    }
    // The news may come as the signal interrupting the wait itself.
    std::array<bool, 2> readable{};
    waitReadable(gChildNews[0], -1, millisecondsUntil(deadline), readable);
    drainChildNews();
  }
  return status;
}

bool readableBy(int fd, Clock::time_point deadline) {
  for (;;) {
    std::array<bool, 2> readable{};
    const int ready =
        waitReadable(fd, -1, millisecondsUntil(deadline), readable);
    if (ready >= 0 || errno != EINTR) {
      return readable[0];
    }
  }
}

std::string readLine(int fd, Clock::time_point deadline) {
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

Clock::time_point deadlineIn(std::chrono::milliseconds duration) {
  return Clock::now() + duration;
}

namespace {

// `program` and `arguments` behind the launcher, if any.
std::vector<std::string> launched(const std::string& program,
                                  const std::vector<std::string>& arguments) {
  std::vector<std::string> command;
  if (const char* launcher = std::getenv("QUEUE_DEMO_LAUNCHER")) {
    std::istringstream words(launcher);
    for (std::string word; words >> word;) {
      command.push_back(word);
    }
  }
  command.push_back(program);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

}  // namespace

std::vector<std::string> demoCommand() { return launched(QUEUE_DEMO_PATH, {}); }

std::vector<std::string> keysCommand(
    const std::vector<std::string>& arguments) {
  return launched(QUEUE_DEMO_KEYS_PATH, arguments);
}

void execCommand(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

DetachedRun runWithoutTerminal(const std::vector<std::string>& command,
                               Clock::time_point deadline) {
  watchChildren();
  std::array<int, 2> output{};
  if (pipe(output.data()) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t child = fork();
  if (child < 0) {
    throw std::runtime_error("fork failed");
  }
  if (child == 0) {
    setsid();  // a new session, which has no controlling terminal
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    close(nothing);
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    close(output[1]);
    signal(SIGPIPE, SIG_DFL);
    execCommand(command);
  }
  close(output[1]);
  DetachedRun run;
  std::array<char, 512> buffer{};
  while (readableBy(output[0], deadline)) {
    const ssize_t count = read(output[0], buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      break;
    }
    run.output.append(buffer.data(), static_cast<std::size_t>(count));
  }
  close(output[0]);
  run.status = waitForChild(child, deadline);
  if (!run.status) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  return run;
}

PtySession::PtySession(const std::vector<std::string>& command,
                       const ChildSetup& setup, const ModeChange& modeChange) {
  watchChildren();
  // The child waits for this pipe, so the mode at start is read before the
  // program can change it.
  std::array<int, 2> go{};
  if (pipe(go.data()) != 0) {
    throw std::runtime_error("pipe failed");
  }
  pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
  if (pid_ < 0) {
    throw std::runtime_error("forkpty failed");
  }
  if (pid_ == 0) {
    close(go[1]);
    char byte = 0;
    while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
    }
    close(go[0]);
    // The test runner's signal dispositions are not the program's.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGCHLD, SIG_DFL);
    if (setup) {
      setup();
    }
    execCommand(command);
  }
  close(go[0]);
  int on = 1;
  ioctl(master_, TIOCPKT, &on);
  if (modeChange) {
    termios changed{};
    tcgetattr(master_, &changed);
    modeChange(changed);
    tcsetattr(master_, TCSANOW, &changed);
  }
  tcgetattr(master_, &modeAtStart_);
  // Packet mode tells of flow control going off and on only when it is
  // XON/XOFF with Ctrl+Q and Ctrl+S.
  keyMode_ = (modeAtStart_.c_iflag & IXON) == 0 ||
             modeAtStart_.c_cc[VSTART] != '\x11' ||
             modeAtStart_.c_cc[VSTOP] != '\x13';
  while (write(go[1], "g", 1) < 0 && errno == EINTR) {
  }
  close(go[1]);
}

PtySession::~PtySession() {
  if (!reaped_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (terminal_ >= 0) {
    close(terminal_);
  }
  if (master_ >= 0) {
    close(master_);
  }
}

termios PtySession::mode() const {
  termios now{};
  tcgetattr(master_, &now);
  return now;
}

bool PtySession::pump(std::chrono::milliseconds timeout) {
  if (master_ < 0) {
    return false;
  }
  std::array<bool, 2> readable{};
  const int ready =
      waitReadable(master_, -1, static_cast<int>(timeout.count()), readable);
  if (ready <= 0) {
    return ready == 0 || errno == EINTR;
  }
  std::array<char, 4096> buffer{};
  const ssize_t count = read(master_, buffer.data(), buffer.size());
  if (count <= 0) {
    return count < 0 && errno == EINTR;
  }
  // In packet mode each read starts with a status byte: data after a zero,
  // or news of the slave's flow control alone.
  const auto status = static_cast<unsigned char>(buffer[0]);
  if (status == TIOCPKT_DATA) {
    const std::string_view data(buffer.data() + 1,
                                static_cast<std::size_t>(count) - 1);
    output_.append(data);
    if (farSide_) {
      answer(farSide_(data));
    }
  }
  if ((status & TIOCPKT_NOSTOP) != 0) {
    keyMode_ = true;
  }
  if ((status & TIOCPKT_DOSTOP) != 0) {
    keyMode_ = false;
  }
  return true;
}

bool PtySession::pumpUntil(const std::function<bool()>& done,
                           Clock::time_point deadline) {
  while (!done()) {
    if (Clock::now() >= deadline ||
        !pump(std::chrono::milliseconds(millisecondsUntil(deadline)))) {
      return false;
    }
  }
  return true;
}

bool PtySession::readUntil(std::string_view text, Clock::time_point deadline) {
  return pumpUntil(
      [this, text] { return output_.find(text) != std::string::npos; },
      deadline);
}

bool PtySession::readUntil(const std::function<bool(const std::string&)>& done,
                           Clock::time_point deadline) {
  return pumpUntil([this, &done] { return done(output_); }, deadline);
}

bool PtySession::waitForKeyMode(Clock::time_point deadline) {
  return pumpUntil([this] { return keyMode_; }, deadline);
}

bool PtySession::waitForLineMode(Clock::time_point deadline) {
  return pumpUntil([this] { return !keyMode_; }, deadline);
}

bool PtySession::writeAll(std::string_view bytes) {
  // In packet mode, writes to this side are plain input.
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count =
        write(master_, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno != EINTR) {
      return false;
    }
    done += count > 0 ? static_cast<std::size_t>(count) : 0;
  }
  return true;
}

void PtySession::answer(std::string_view bytes) {
  // An answer that finds the program gone is lost, as a terminal's is.
  writeAll(bytes);
}

void PtySession::type(std::string_view bytes) {
  if (!writeAll(bytes)) {
    throw std::runtime_error("write to the terminal failed");
  }
}

std::optional<int> PtySession::waitForExit(Clock::time_point deadline) {
  int status = 0;
  bool terminalOpen = master_ >= 0;
  while (waitpid(pid_, &status, WNOHANG) != pid_) {
    if (Clock::now() >= deadline) {
      return std::nullopt;
    }
    // Sleep until the child's news or its output, taking the output in.
    std::array<bool, 2> readable{};
    if (waitReadable(gChildNews[0], terminalOpen ? master_ : -1,
                     millisecondsUntil(deadline), readable) > 0) {
      drainChildNews();
      if (readable[1]) {
        terminalOpen = pump(std::chrono::milliseconds(0));
      }
    }
  }
  reaped_ = true;
  // Its last output may still be on the way; once nobody holds the
  // terminal any more, the end of it is the read that fails.
  if (terminal_ < 0) {
    while (Clock::now() < deadline &&
           pump(std::chrono::milliseconds(millisecondsUntil(deadline)))) {
    }
  }
  return status;
}

std::string PtySession::terminalName() const { return ptsname(master_); }

int PtySession::openTerminal() {
  if (terminal_ < 0) {
    terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  return terminal_;
}

void PtySession::hangUp() {
  close(master_);
  master_ = -1;
}

std::string pendingInput(int fd, std::size_t want, Clock::time_point deadline) {
  termios raw{};
  tcgetattr(fd, &raw);
  cfmakeraw(&raw);
  tcsetattr(fd, TCSANOW, &raw);
  std::string input;
  do {
    if (!readableBy(fd, want == 0 ? Clock::now() : deadline)) {
      break;
    }
    std::array<char, 256> buffer{};
    const ssize_t count = read(fd, buffer.data(), buffer.size());
    if (count <= 0) {
      break;
    }
    input.append(buffer.data(), static_cast<std::size_t>(count));
  } while (input.size() < want);
  return input;
}
