// readKey for POSIX terminals: the controlling terminal in a raw mode.
//
// The terminal is /dev/tty, so redirected standard input or output does not
// matter. Its mode is saved, changed for the read and always put back: on
// return, before the program ends by a termination signal, and while it is
// stopped by job control. The bytes are read one at a time, so what the
// terminal sent after the key stays unread for whoever reads next.

#include <fcntl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>

#include "app/key_decoder.h"
#include "app/read_key.h"

namespace {

// The terminal being read, its saved mode and the mode for the read. The
// signal handlers use them; they are set before the handlers are installed.
int gTerminal = -1;
termios gSavedMode;
termios gKeyMode;
// Whether the terminal is meant to be in gKeyMode, for the return from a stop.
volatile std::sig_atomic_t gInKeyMode = 0;

// The signals that end the program by default. Each one arriving during the
// read puts the saved mode back before the program ends by it.
constexpr std::array<int, 4> kEndingSignals = {SIGTERM, SIGHUP, SIGINT,
                                               SIGQUIT};

termios keyModeFrom(const termios& saved) {
  termios mode = saved;
  mode.c_lflag &= ~static_cast<tcflag_t>(
      ICANON    // keys come one at a time, with no wait for Enter
      | ECHO    // the key is not shown
      | ISIG    // Ctrl+C, Ctrl+\ and Ctrl+Z come as keys, not signals
      | IEXTEN  // Ctrl+V and Ctrl+O come as keys
  );
  mode.c_iflag &= ~static_cast<tcflag_t>(
      IXON      // Ctrl+S and Ctrl+Q come as keys, not flow control
      | ICRNL   // Enter comes as 13, not turned into 10
      | INLCR   // Ctrl+J comes as 10, not turned into 13
      | IGNCR   // Enter is not dropped
      | ISTRIP  // all eight bits of a byte come through
  );
  mode.c_cc[VMIN] = 1;   // a read returns as soon as one byte is there
  mode.c_cc[VTIME] = 0;  // and waits for it as long as it takes
  return mode;
}

// Sets `mode` on the terminal at once, keeping type-ahead, and checks that it
// took: tcsetattr succeeds when any part of a change does.
bool setMode(int terminal, const termios& mode) {
  int result = 0;
  do {
    result = tcsetattr(terminal, TCSANOW, &mode);
  } while (result != 0 && errno == EINTR);
  termios now{};
  return result == 0 && tcgetattr(terminal, &now) == 0 &&
         now.c_iflag == mode.c_iflag && now.c_lflag == mode.c_lflag &&
         now.c_cc[VMIN] == mode.c_cc[VMIN] &&
         now.c_cc[VTIME] == mode.c_cc[VTIME];
}

// Sets `handler` for `signal`. While a handler runs, the other handled
// signals wait until it is done.
void setHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (const int other : kEndingSignals) {
    sigaddset(&action.sa_mask, other);
  }
  sigaddset(&action.sa_mask, SIGTSTP);
  sigaction(signal, &action, nullptr);
}

// Raises `signal` with its default action, now.
void raiseByDefault(int signal) {
  setHandler(signal, SIG_DFL);
  sigset_t only{};
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

// A termination signal: the program ends by it, the terminal as it was.
void endBySignal(int signal) {
  tcsetattr(gTerminal, TCSANOW, &gSavedMode);
  raiseByDefault(signal);
}

// SIGTSTP: the program stops with the terminal as it was, and on SIGCONT
// takes up the read again.
void stopForJobControl(int signal) {
  const int savedErrno = errno;
  tcsetattr(gTerminal, TCSANOW, &gSavedMode);
  raiseByDefault(signal);
  setHandler(signal, stopForJobControl);
  if (gInKeyMode != 0) {
    tcsetattr(gTerminal, TCSANOW, &gKeyMode);
  }
  errno = savedErrno;
}

// Installs the handlers for the lifetime of the object, except for signals
// that were ignored when it was made: those stay ignored.
class SignalHandlers {
 public:
  SignalHandlers() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      install(kEndingSignals.at(i), endBySignal, ending_.at(i));
    }
    install(SIGTSTP, stopForJobControl, stop_);
  }
  ~SignalHandlers() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      sigaction(kEndingSignals.at(i), &ending_.at(i), nullptr);
    }
    sigaction(SIGTSTP, &stop_, nullptr);
  }
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;

 private:
  static void install(int signal, void (*handler)(int),
                      struct sigaction& previous) {
    sigaction(signal, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) {
      setHandler(signal, handler);
    }
  }

  std::array<struct sigaction, kEndingSignals.size()> ending_{};
  struct sigaction stop_ {};
};

// The terminal as a ByteSource. A read or wait that a signal interrupts is
// taken up again; an end of input, a hang-up or an error is a failure.
class TerminalSource final : public ByteSource {
 public:
  explicit TerminalSource(int terminal) : terminal_(terminal) {}

  NextByte next(std::optional<std::chrono::milliseconds> timeout) override {
    if (timeout) {
      const NextByte::Outcome waited = waitForInput(*timeout);
      if (waited != NextByte::kByte) {
        return {waited, 0};
      }
    }
    unsigned char byte = 0;
    ssize_t count = 0;
    do {
      count = read(terminal_, &byte, 1);
    } while (count < 0 && errno == EINTR);
    return count == 1 ? NextByte{NextByte::kByte, byte}
                      : NextByte{NextByte::kFailure, 0};
  }

 private:
  // Waits until a byte can be read, the timeout runs out, or the terminal
  // fails; the time spent in an interrupted wait counts. It waits in select,
  // as poll does not work on terminals everywhere (macOS rejects them). A
  // terminal that hangs up turns readable, and the read then fails.
  NextByte::Outcome waitForInput(std::chrono::milliseconds timeout) const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
      const auto left = std::max(
          std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now()),
          std::chrono::microseconds(0));
      timeval wait{};
      wait.tv_sec = static_cast<decltype(wait.tv_sec)>(left.count() / 1000000);
      wait.tv_usec =
          static_cast<decltype(wait.tv_usec)>(left.count() % 1000000);
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(terminal_, &readable);
      const int ready =
          select(terminal_ + 1, &readable, nullptr, nullptr, &wait);
      if (ready > 0) {
        return NextByte::kByte;
      }
      if (ready == 0) {
        return NextByte::kSilence;
      }
      if (errno != EINTR) {
        return NextByte::kFailure;
      }
    }
  }

  int terminal_;
};

}  // namespace

int readKey() {
  const int terminal = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) {
    return -1;
  }
  int key = -1;
  if (tcgetattr(terminal, &gSavedMode) == 0) {
    gKeyMode = keyModeFrom(gSavedMode);
    gTerminal = terminal;
    const SignalHandlers handlers;
    gInKeyMode = 1;
    if (setMode(terminal, gKeyMode)) {
      TerminalSource source(terminal);
      key = readKeyFrom(source);
    }
    gInKeyMode = 0;
    if (!setMode(terminal, gSavedMode)) {
      key = -1;
    }
  }
  close(terminal);
  return key;
}

void ignoreBrokenPipe() { std::signal(SIGPIPE, SIG_IGN); }
