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

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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
  std::string fault{};  // the faults the program runs with (inject_fault.h)
  int notes = -1;       // where the faults' notes go
  Disposition jobContinue = Disposition::kDefault;  // SIGCONT in the job
  // The job's program, the demonstration where it is left empty.
  std::vector<std::string> command{};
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
// it takes the terminal back and reads one command from `commands`: "fg" and
// "bg" go on in the foreground or the background, "kill" sends SIGTERM and
// SIGCONT, as `kill %1` does.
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
    const std::string command = readLine(commands, deadlineIn());
    if (command == "fg\n") {
      tcsetpgrp(STDIN_FILENO, job);
    } else if (command == "kill\n") {
      killpg(job, SIGTERM);
    }
    killpg(job, SIGCONT);
  }
}

// The test's side of the shell: it starts the shell, reads its reports and
// tells it commands.
class ShellLine {
 public:
  // What the child on the terminal runs: the shell with `options`, on new
  // pipes.
  PtySession::ChildSetup shell(const ShellOptions& options) {
    report_ = std::make_unique<DescriptorPair>();
    commands_ = std::make_unique<DescriptorPair>();
    if (pipe(report_->ends.data()) != 0 || pipe(commands_->ends.data()) != 0) {
      ADD_FAILURE() << "pipe failed";
    }
    const int report = report_->ends[1];
    const int commands = commands_->ends[0];
    return [=] { runShell(report, commands, options); };
  }

  // Requires the shell started. Takes the shell's ends of the pipes away
  // from here, and returns the job's pid, as the shell reports it first; -1
  // if it reports something else.
  pid_t jobStarted() {
    report_->closeEnd(1);
    commands_->closeEnd(0);
    const std::string line = nextReport();
    return line.rfind("pid ", 0) == 0 ? std::atoi(line.c_str() + 4) : -1;
  }

  // The shell's next report, with its newline; "" if none came.
  std::string nextReport() { return readLine(report_->ends[0], deadlineIn()); }

  // Tells the shell `command` ("fg", "bg" or "kill") at a stop.
  void tell(const std::string& command) {
    const std::string line = command + "\n";
    ASSERT_EQ(write(commands_->ends[1], line.data(), line.size()),
              static_cast<ssize_t>(line.size()));
  }

  // The report of a stop or an end by `signal`: "stopped 20".
  static std::string signalReport(const char* what, int signal) {
    return std::string(what) + " " + std::to_string(signal);
  }

 private:
  std::unique_ptr<DescriptorPair> report_;    // read end, the shell's
  std::unique_ptr<DescriptorPair> commands_;  // the shell's, write end
};

#endif  // TESTS_SUPPORT_JOB_SHELL_H
