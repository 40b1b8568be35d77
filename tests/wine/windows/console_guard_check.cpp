// Calls the key read's console control handler with each control event, as
// the system would on Ctrl+Break, the console window closing, logoff or
// shutdown, and reports what it did to the console's input mode.
//
// For each event it writes one line on standard output:
//   NAME: installed I, enter E mode M, handler H mode M, enter E mode M,
//         leave L mode M, installed I, handler alone H mode M
// (on one line): whether the handler is installed while a ModeGuard
// lives, switching to the read's mode, the handler's return value and the mode
// it leaves, a second switch, leave after the mode was changed by someone else,
// whether the handler is installed once the ModeGuard is gone, and the
// handler called then. Modes are in hexadecimal. Exit status 0 when it could
// do all that, 2 when there is no console.

#include <windows.h>

#include <cstdio>

#include "console/guard.h"

namespace {

constexpr DWORD kSavedMode =
    ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
constexpr DWORD kReadMode = 0;
constexpr DWORD kSomeoneElsesMode = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT;

DWORD modeOf(HANDLE input) {
  DWORD mode = 0xFFFFFFFF;
  GetConsoleMode(input, &mode);
  return mode;
}

// Whether the handler is in this process's list: removing it succeeds only
// then. Puts it back if it was.
bool installed() {
  if (!SetConsoleCtrlHandler(console::leaveKeyModeOnControlEvent, FALSE)) {
    return false;
  }
  SetConsoleCtrlHandler(console::leaveKeyModeOnControlEvent, TRUE);
  return true;
}

void check(HANDLE input, const char* name, DWORD event) {
  SetConsoleMode(input, kSavedMode);
  std::printf("%s:", name);
  {
    console::ModeGuard mode(input, kSavedMode);
    std::printf(" installed %d,", installed());
    const bool entered = mode.enter();
    std::printf(" enter %d mode %lX,", entered, modeOf(input));
    const BOOL handled = console::leaveKeyModeOnControlEvent(event);
    std::printf(" handler %d mode %lX,", handled, modeOf(input));
    const bool enteredAgain = mode.enter();
    std::printf(" enter %d mode %lX,", enteredAgain, modeOf(input));
    SetConsoleMode(input, kSomeoneElsesMode);
    const bool left = mode.leave();
    std::printf(" leave %d mode %lX,", left, modeOf(input));
  }
  std::printf(" installed %d,", installed());
  SetConsoleMode(input, kReadMode);
  const BOOL handledAlone = console::leaveKeyModeOnControlEvent(event);
  std::printf(" handler alone %d mode %lX\n", handledAlone, modeOf(input));
}

}  // namespace

int main() {
  const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
  DWORD original = 0;
  if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &original)) {
    std::fprintf(stderr, "no console\n");
    return 2;
  }
  check(input, "ctrl-c", CTRL_C_EVENT);
  check(input, "ctrl-break", CTRL_BREAK_EVENT);
  check(input, "close", CTRL_CLOSE_EVENT);
  check(input, "logoff", CTRL_LOGOFF_EVENT);
  check(input, "shutdown", CTRL_SHUTDOWN_EVENT);
  SetConsoleMode(input, original);
  CloseHandle(input);
  return 0;
}
