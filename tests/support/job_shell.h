// A shell with job control for the end-to-end tests, run on the test's
// pseudo-terminal in place of a program: it runs the program as a job, in
// the foreground or the background, as an interactive shell does, reports
// each stop and the end, and takes a command at each stop; and the test's
// side of it, the pipes of its reports and commands.

#ifndef TESTS_SUPPORT_JOB_SHELL_H
#define TESTS_SUPPORT_JOB_SHELL_H

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "descriptor_pair.h"
#include "inject_fault.h"
#include "pty_session.h"

// How a job starts with a signal.
enum class Disposition { kDefault, kIgnored, kBlocked };

inline const char* nameOf(Disposition disposition) {
  switch (disposition) {
    case Disposition::kDefault:
      return "as by default";
    case Disposition::kIgnored:
      return "ignored";
    case Disposition::kBlocked:
      return "blocked";
  }
  return "?";
}

struct ShellOptions {
  bool background;              // runs the program as `queue-demo &` does
  bool putsItsModeOnStops;      // puts its own mode back when the program stops
  bool jobIgnoresTtou = false;  // starts the program with SIGTTOU ignored
  bool jobIgnoresTtin = false;  // starts the program with SIGTTIN ignored
  // Has a mode of its own, other than the program's at its start (see
  // shellsOwnMode), which it puts on the terminal when the program stops.
  bool hasItsOwnMode = false;
  // The faults the program runs with (inject_fault.h). This `{}`, and the
  // one below, keep -Wmissing-field-initializers quiet where a test gives
  // only the fields before them.
  std::string fault{};  // NOLINT(readability-redundant-member-init)
  int notes = -1;       // where the faults' notes go
  Disposition jobContinue = Disposition::kDefault;  // SIGCONT in the job
  // The job's program, the demonstration where it is left empty.
  std::vector<std::string>
      command{};  // NOLINT(readability-redundant-member-init)
};

// The mode of a shell with a mode of its own: `jobs` at its start, with
// another key to erase the line.
inline termios shellsOwnMode(termios jobs) {
  jobs.c_cc[VKILL] = jobs.c_cc[VKILL] == '\x18' ? '\x15' : '\x18';
  return jobs;
}

// In the child on the terminal: a shell with job control, as an interactive
// one runs a job. It runs the program in a process group of its own, in the
// foreground or in the background. It reports on `report` the program's pid
// ("pid N"), each stop ("stopped SIGNAL"), and its end ("exited STATUS" or
// "signaled SIGNAL"), then ends with the program's exit status. At each stop
// it takes the terminal back and reads commands from `commands`: "signal N"
// sends signal N and leaves the program stopped, as `kill -N %1` does for
// most signals; "fg" and "bg" go on in the foreground or the background;
// "kill" sends SIGTERM and SIGCONT, as `kill %1` does.
[[noreturn]] inline void runShell(int report, int commands,
                                  const ShellOptions& options) {
  termios shellMode{};
  tcgetattr(STDIN_FILENO, &shellMode);
  if (options.hasItsOwnMode) {
    shellMode = shellsOwnMode(shellMode);
  }
  for (const int signal : {SIGTTOU, SIGTTIN, SIGTSTP}) {
    std::signal(signal, SIG_IGN);
  }
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    if (!options.background) {
      tcsetpgrp(STDIN_FILENO, getpgrp());
    }
    for (const int signal : {SIGTTOU, SIGTTIN, SIGTSTP}) {
      std::signal(signal, SIG_DFL);
    }
    if (options.jobIgnoresTtou) {
      std::signal(SIGTTOU, SIG_IGN);
    }
    if (options.jobIgnoresTtin) {
      std::signal(SIGTTIN, SIG_IGN);
    }
    if (options.jobContinue == Disposition::kIgnored) {
      std::signal(SIGCONT, SIG_IGN);
    }
    if (options.jobContinue == Disposition::kBlocked) {
      sigset_t continueOnly{};
      sigemptyset(&continueOnly);
      sigaddset(&continueOnly, SIGCONT);
      sigprocmask(SIG_BLOCK, &continueOnly, nullptr);
    }
    if (!options.fault.empty()) {
      injectFault(options.fault, options.notes);
    }
    // The shell's pipes are not the program's: once the shell is gone, the
    // test must see them closed.
    close(report);
    close(commands);
    execCommand(options.command.empty() ? demoCommand() : options.command);
  }
  setpgid(job, job);
  if (!options.background) {
    tcsetpgrp(STDIN_FILENO, job);
  }
  dprintf(report, "pid %d\n", static_cast<int>(job));
  for (;;) {
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) != job) {
      _exit(126);
    }
    if (WIFEXITED(status)) {
      dprintf(report, "exited %d\n", WEXITSTATUS(status));
      _exit(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
      dprintf(report, "signaled %d\n", WTERMSIG(status));
      _exit(125);
    }
    tcsetpgrp(STDIN_FILENO, getpgrp());
    if (options.putsItsModeOnStops || options.hasItsOwnMode) {
      tcsetattr(STDIN_FILENO, TCSANOW, &shellMode);
    }
    dprintf(report, "stopped %d\n", WSTOPSIG(status));
    std::string command = readLine(commands, deadlineIn());
    for (const std::string signal = "signal "; command.rfind(signal, 0) == 0;
         command = readLine(commands, deadlineIn())) {
      killpg(job, std::atoi(command.c_str() + signal.size()));
    }
    if (command == "fg\n") {
      tcsetpgrp(STDIN_FILENO, job);
    } else if (command == "kill\n") {
      killpg(job, SIGTERM);
    }
    killpg(job, SIGCONT);
  }
}

// The test's side of the shell: it starts the shell, reads its reports and
// tells it commands. Where the shell does not answer as it must, the test
// ends there (endTheTest), rather than each later wait running out in turn.
class ShellLine {
 public:
  // What the child on the terminal runs: the shell with `options`, on new
  // pipes.
  PtySession::ChildSetup shell(const ShellOptions& options) {
    report_ = std::make_unique<DescriptorPair>();
    commands_ = std::make_unique<DescriptorPair>();
    if (pipe(report_->ends.data()) != 0 || pipe(commands_->ends.data()) != 0) {
      endTheTest("no pipes to the shell");
    }
    const int report = report_->ends[1];
    const int commands = commands_->ends[0];
    return [=] { runShell(report, commands, options); };
  }

  // Requires the shell started. Takes the shell's ends of the pipes away
  // from here, and returns the job's pid, as the shell reports it first.
  pid_t jobStarted() {
    report_->closeEnd(1);
    commands_->closeEnd(0);
    const std::string line = readLine(report_->ends[0], deadlineIn());
    if (line.rfind("pid ", 0) != 0) {
      endTheTest("the shell did not report the program's start: " + line);
    }
    return std::atoi(line.c_str() + 4);
  }

  // Expects the shell's next report to be `line`.
  void expectReport(const std::string& line) {
    const std::string reported = readLine(report_->ends[0], deadlineIn());
    if (reported.empty()) {
      endTheTest("the shell reported nothing, where it should have reported " +
                 line);
    }
    EXPECT_EQ(reported, line + "\n");
  }

  // Tells the shell `command` at a stop ("signal N", "fg", "bg", "kill").
  void tell(const std::string& command) {
    const std::string line = command + "\n";
    // Where the shell is gone, its end of the pipe is closed: the write
    // fails with EPIPE, and the test with it, rather than the test runner
    // ending by SIGPIPE with nothing said.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction earlier = {};
    sigaction(SIGPIPE, &ignore, &earlier);
    const ssize_t written = write(commands_->ends[1], line.data(), line.size());
    const int error = errno;
    sigaction(SIGPIPE, &earlier, nullptr);
    if (written != static_cast<ssize_t>(line.size())) {
      endTheTest("the shell is gone, before " + command + " (" +
                 std::strerror(error) +
                 "); its last reports: " + reportsLeft());
    }
  }

  // The report of a stop or an end by `signal`: "stopped 20".
  static std::string signalReport(const char* what, int signal) {
    return std::string(what) + " " + std::to_string(signal);
  }

 private:
  // What the shell has reported and the test has not read yet.
  std::string reportsLeft() {
    std::string left;
    for (std::string line = readLine(report_->ends[0], Clock::now());
         !line.empty(); line = readLine(report_->ends[0], Clock::now())) {
      left += line;
    }
    return left.empty() ? "none" : left;
  }

  std::unique_ptr<DescriptorPair> report_;    // the test's end, the shell's
  std::unique_ptr<DescriptorPair> commands_;  // the shell's end, the test's
};

#endif  // TESTS_SUPPORT_JOB_SHELL_H
