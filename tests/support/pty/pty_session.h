// Runs a program on a new pseudo-terminal and plays the user at its keyboard.
//
// The session holds the terminal's other side in packet mode, so besides the
// program's output it learns when the program switches flow control off and
// on again: the key read's mode change announces itself, with no need to
// guess how long to wait. Every wait takes a deadline. A program can also be
// run with no terminal at all.

#ifndef TESTS_PTY_PTY_SESSION_H
#define TESTS_PTY_PTY_SESSION_H

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Clock = std::chrono::steady_clock;

// The deadline for a wait that should end well before it, even under
// valgrind on a loaded machine.
Clock::time_point deadlineIn(
    std::chrono::milliseconds duration = std::chrono::seconds(20));

// What is left of the time until `deadline` in milliseconds: 0 once passed.
int millisecondsUntil(Clock::time_point deadline);

// Waits until `fd` can be read or the deadline passes, taking up the wait
// again when a signal interrupts it. Returns whether it can be read.
bool readableBy(int fd, Clock::time_point deadline);

// Reads one line from `fd`, such as a report "pid 123\n", a byte at a time,
// so that nothing after it is taken. Returns it with its newline; what came
// of it if the deadline passed or the input ended first (nothing, if
// nothing came).
std::string readLine(int fd, Clock::time_point deadline);

// The program under test, as the test runner was told, behind the launcher
// (a command line in QUEUE_DEMO_LAUNCHER, such as a valgrind call) if any.
std::vector<std::string> demoCommand();

// The key inspector with `arguments`, behind the launcher as the demo is.
std::vector<std::string> keysCommand(
    const std::vector<std::string>& arguments = {});

// Replaces the calling process with `command` (argv[0] is looked up in PATH).
// Returns only when that fails, with status 127.
[[noreturn]] void execCommand(const std::vector<std::string>& command);

// Waits for `child` to end, or with WUNTRACED in `options` to stop too, with
// SIGCHLD as the wake-up; returns its wait status, or nothing if the
// deadline passed.
std::optional<int> waitForChild(pid_t child, Clock::time_point deadline,
                                int options = 0);

// What a program run with no controlling terminal wrote, and how it ended.
struct DetachedRun {
  std::string output;
  // Its wait status; nothing if it had not ended by the deadline (it was
  // then killed).
  std::optional<int> status;
};

// Runs `command` with no controlling terminal: in a session of its own, with
// standard input from /dev/null and standard output into a pipe, which is
// read until the program closes it or the deadline passes.
DetachedRun runWithoutTerminal(const std::vector<std::string>& command,
                               Clock::time_point deadline);

class PtySession {
 public:
  // What runs in the child on the terminal before it becomes the program;
  // by default nothing. It may also replace the program entirely: whatever
  // it does, the child must end by exec or _exit.
  using ChildSetup = std::function<void()>;

  // A change to the new terminal's mode, made before the program starts.
  using ModeChange = std::function<void(termios&)>;

  // The terminal played at the far side: given each piece of the program's
  // output as it is read, it returns what the terminal sends back, which
  // goes to the program as input at once, as a terminal's answers do.
  using FarSide = std::function<std::string(std::string_view output)>;

  // Starts `command` on a new pseudo-terminal, as its controlling terminal,
  // with the terminal's fresh mode changed by `modeChange` first.
  explicit PtySession(const std::vector<std::string>& command,
                      const ChildSetup& setup = {},
                      const ModeChange& modeChange = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  pid_t pid() const { return pid_; }

  // Plays `farSide` from now on. Before the first read, it sees all the
  // program writes.
  void answerWith(const FarSide& farSide) { farSide_ = farSide; }

  // The terminal's mode before the program ran, and now.
  const termios& modeAtStart() const { return modeAtStart_; }
  termios mode() const;

  // Everything the program has written to the terminal so far.
  const std::string& output() const { return output_; }

  // Reads until the output contains `text`, or until `done` says the output
  // is complete; false if the deadline passed first.
  bool readUntil(std::string_view text, Clock::time_point deadline);
  bool readUntil(const std::function<bool(const std::string&)>& done,
                 Clock::time_point deadline);

  // Waits until the program has switched flow control off (its key-read mode)
  // or, for waitForLineMode, on again; false if the deadline passed first.
  // A terminal whose mode at start has no flow control is in the key-read
  // mode from the start, as far as these can tell.
  bool waitForKeyMode(Clock::time_point deadline);
  bool waitForLineMode(Clock::time_point deadline);

  // Types `bytes` at the terminal's keyboard, all in one write.
  void type(std::string_view bytes);

  // Waits for the child to end and collects what it wrote up to its end.
  // Returns its wait status, or nothing if the deadline passed.
  std::optional<int> waitForExit(Clock::time_point deadline);

  // The terminal's device, as a program on it is told its name
  // ("/dev/pts/3").
  std::string terminalName() const;

  // Opens the terminal's own side, as a second program on it would, for a
  // look at what input is left in it. The session closes it.
  int openTerminal();

  // Hangs the terminal up: closes this side, as a terminal window closing.
  void hangUp();

 private:
  // Reads what is there within `timeout`, and answers it where a far side
  // is played; false once the other side is gone.
  bool pump(std::chrono::milliseconds timeout);
  // Writes the far side's answer.
  void answer(std::string_view bytes);
  // Writes all of `bytes` to the program's side, a write cut short or
  // interrupted made again; false where a write fails.
  bool writeAll(std::string_view bytes);
  // Pumps until `done` holds; false if the deadline or the other side's end
  // came first.
  bool pumpUntil(const std::function<bool()>& done, Clock::time_point deadline);

  pid_t pid_ = -1;
  FarSide farSide_;
  int master_ = -1;
  int terminal_ = -1;
  termios modeAtStart_{};
  std::string output_;
  bool keyMode_ = false;
  bool reaped_ = false;
};

// Reads what input is waiting on terminal `fd`, in a raw mode, until `want`
// bytes have come or the deadline passed (want 0: only what is there now).
std::string pendingInput(int fd, std::size_t want, Clock::time_point deadline);

#endif  // TESTS_PTY_PTY_SESSION_H
