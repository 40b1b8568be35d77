// The tests' Wine prefix and environment.

#include "wine_prefix.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "pty_session.h"

void quietWine() {
  // No display: Wine's programs then see its own keyboard layout, the US
  // one, whatever X server the tests run beside and whatever its layout.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("WINEPREFIX", QUEUE_DEMO_WINE_PREFIX, 1);
  setenv("WINEDEBUG", "-all", 1);
  setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
}

std::string makeWinePrefix() {
  const pid_t child = fork();
  if (child == 0) {
    quietWine();
    const int null = open("/dev/null", O_RDWR);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
      dup2(null, fd);
    }
    execCommand({QUEUE_DEMO_WINE, "wineboot", "--init"});
  }
  const std::optional<int> status =
      waitForChild(child, deadlineIn(std::chrono::minutes(3)));
  if (!status) {
    return "wineboot did not end";
  }
  if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
    return "wineboot: wait status " + std::to_string(*status);
  }
  return "";
}

std::string windowsPath(const std::string& path) {
  std::string windows = "Z:" + path;
  for (char& c : windows) {
    if (c == '/') {
      c = '\\';
    }
  }
  return windows;
}
