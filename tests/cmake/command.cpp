// Runs a program to its end for the tests of the CMake scripts.

#include "command.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace cmake_scripts {

namespace {

// The pointers that execve takes, into strings that outlive them.
std::vector<char*> pointersTo(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (const std::string& string : strings) {
    pointers.push_back(const_cast<char*>(string.c_str()));
  }
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

Ran run(const std::vector<std::string>& arguments,
        const std::vector<std::string>& environment,
        const std::string& folder) {
  // Made before the fork: the child only calls what is safe after one.
  std::vector<char*> argv = pointersTo(arguments);
  std::vector<char*> envp = pointersTo(environment);
  int out[2];
  if (arguments.empty() || pipe(out) != 0) {
    return {-1, ""};
  }
  const pid_t pid = fork();
  if (pid < 0) {
    close(out[0]);
    close(out[1]);
    return {-1, ""};
  }
  if (pid == 0) {
    const int null = open("/dev/null", O_RDONLY);
    if (null < 0 || dup2(null, STDIN_FILENO) < 0 ||
        dup2(out[1], STDOUT_FILENO) < 0 || dup2(out[1], STDERR_FILENO) < 0 ||
        chdir(folder.c_str()) != 0) {
      _exit(126);
    }
    close(out[0]);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(out[1]);
  Ran ran{-1, ""};
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got > 0) {
      ran.output.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return ran;
    }
  }
  if (WIFEXITED(status)) {
    ran.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    ran.status = 128 + WTERMSIG(status);
  }
  return ran;
}

}  // namespace cmake_scripts
