// Plays a Windows keyboard at the console for queue-demo.exe, or for the key
// inspector, queue-demo-keys.exe.
//
//   console_input_driver CASE PROGRAM
//   console_input_driver --inspector CASE PROGRAM [ARGUMENT...]
//
// Writes the key events of CASE into the console's input as a real keyboard
// delivers them (dead keys, Alt+Numpad, AltGr, held keys), runs PROGRAM in
// the same console with standard input and output on NUL, and reports on
// standard output what came of it: the program's exit code, then each key
// event left in the input for the next reader. With --inspector, Ctrl+D's
// press and release follow the case's events, which end the inspector, and
// PROGRAM runs with the ARGUMENTs and with the driver's own standard output,
// so that its reports come before the driver's. Exit status 0 when it could
// do all that, 2 when not (unknown case, no console, PROGRAM not started).

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Virtual keys.
constexpr WORD kVkCancel = 0x03;  // Break, with Ctrl
constexpr WORD kVkShift = 0x10;
constexpr WORD kVkControl = 0x11;
constexpr WORD kVkD = 0x44;
constexpr WORD kVkMenu = 0x12;  // Alt
constexpr WORD kVkNumpad0 = 0x60;
constexpr WORD kVkNumpad1 = 0x61;
constexpr WORD kVkNumpad2 = 0x62;
constexpr WORD kVkNumpad3 = 0x63;
constexpr WORD kVkVolumeUp = 0xAF;
constexpr WORD kVkOem4 = 0xDB;    // [ on the US layout
constexpr WORD kVkOem5 = 0xDC;    // \ on the US layout
constexpr WORD kVkOem6 = 0xDD;    // ^ on the French layout, a dead key
constexpr WORD kVkOemE1 = 0xE1;   // the key Wine's window gives U+1F600
constexpr WORD kVkPacket = 0xE7;  // a character not from a key

INPUT_RECORD key(bool down, WORD virtualKey, wchar_t character,
                 DWORD controlKeys = 0, WORD repeats = 1) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  KEY_EVENT_RECORD& event = record.Event.KeyEvent;
  event.bKeyDown = down ? TRUE : FALSE;
  event.wRepeatCount = repeats;
  event.wVirtualKeyCode = virtualKey;
  event.wVirtualScanCode =
      static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  event.uChar.UnicodeChar = character;
  event.dwControlKeyState = controlKeys;
  return record;
}

// Alt+Numpad: left Alt down, each keypad digit down and up with no
// character, Alt's release with the character. Num Lock is on.
std::vector<INPUT_RECORD> altNumpad(const std::vector<WORD>& digits,
                                    wchar_t character) {
  const DWORD held = LEFT_ALT_PRESSED | NUMLOCK_ON;
  std::vector<INPUT_RECORD> events = {key(true, kVkMenu, 0, held)};
  for (const WORD digit : digits) {
    events.push_back(key(true, digit, 0, held));
    events.push_back(key(false, digit, 0, held));
  }
  events.push_back(key(false, kVkMenu, character, NUMLOCK_ON));
  return events;
}

struct Case {
  const char* name;
  UINT codePage;  // the console's input code page for the run
  std::vector<INPUT_RECORD> events;
};

std::vector<Case> cases() {
  const DWORD altGr = LEFT_CTRL_PRESSED | RIGHT_ALT_PRESSED;
  const DWORD altHeld = LEFT_ALT_PRESSED | NUMLOCK_ON;
  return {
      {"dead-key",
       437,
       {key(true, kVkOem6, 0), key(false, kVkOem6, 0),
        key(true, 'E', L'\u00EA'), key(false, 'E', L'\u00EA')}},
      {"dead-key-utf8",
       65001,
       {key(true, kVkOem6, 0), key(false, kVkOem6, 0),
        key(true, 'E', L'\u00EA'), key(false, 'E', L'\u00EA')}},
      {"alt-numpad-0233", 437,
       altNumpad({kVkNumpad0, kVkNumpad2, kVkNumpad3, kVkNumpad3}, L'\u00E9')},
      {"alt-numpad-130", 437,
       altNumpad({kVkNumpad1, kVkNumpad3, kVkNumpad0}, L'\u00E9')},
      {"altgr-q",
       437,
       {key(true, kVkControl, 0, LEFT_CTRL_PRESSED),
        key(true, kVkMenu, 0, altGr | ENHANCED_KEY),
        key(true, 'Q', L'@', altGr), key(false, 'Q', L'@', altGr),
        key(false, kVkMenu, 0, LEFT_CTRL_PRESSED | ENHANCED_KEY),
        key(false, kVkControl, 0)}},
      {"media-key-then-a",
       437,
       {key(true, kVkVolumeUp, 0, ENHANCED_KEY),
        key(false, kVkVolumeUp, 0, ENHANCED_KEY), key(true, 'A', L'a')}},
      {"held-a", 437, {key(true, 'A', L'a', 0, 3)}},
      {"held-a-then-b",
       437,
       {key(true, 'A', L'a', 0, 3), key(true, 'B', L'b')}},
      // Code pages other than 437 and 65001, each set for the run.
      {"e-acute-932", 932, {key(true, 'E', L'\u00E9')}},
      {"e-acute-936", 936, {key(true, 'E', L'\u00E9')}},
      {"euro-1252", 1252, {key(true, 'E', L'\u20AC', altGr)}},
      {"a-macron-1252", 1252, {key(true, 'A', L'\u0100')}},
      {"pair-1252",
       1252,
       {key(true, kVkPacket, 0xD83D), key(false, kVkPacket, 0xD83D),
        key(true, kVkPacket, 0xDE00)}},
      // Keys to be named as a keyboard has them: keypad 1, Ctrl+\, Ctrl+[,
      // Ctrl+Break, AltGr as Windows makes it, Volume Up, and Shift let go
      // with the A it typed, as Wine's console window sends it.
      {"keyboard-names",
       437,
       {key(true, kVkNumpad1, L'1', NUMLOCK_ON),
        key(false, kVkNumpad1, L'1', NUMLOCK_ON),
        key(true, kVkControl, 0, LEFT_CTRL_PRESSED),
        key(true, kVkOem5, L'\x1C', LEFT_CTRL_PRESSED),
        key(true, kVkOem4, L'\x1B', LEFT_CTRL_PRESSED),
        key(true, kVkCancel, 0, LEFT_CTRL_PRESSED), key(false, kVkControl, 0),
        key(true, kVkControl, 0, LEFT_CTRL_PRESSED),
        key(true, kVkMenu, 0, altGr | ENHANCED_KEY),
        key(false, kVkMenu, 0, LEFT_CTRL_PRESSED | ENHANCED_KEY),
        key(false, kVkControl, 0), key(true, kVkVolumeUp, 0, ENHANCED_KEY),
        key(true, kVkShift, 0, SHIFT_PRESSED),
        key(true, 'A', L'A', SHIFT_PRESSED), key(false, kVkShift, L'A'),
        key(false, 'A', 0)}},
      // As Wine's console window sent real keys: Alt+KP 1, then a with Alt
      // still held, Alt let go before the a, whose character Alt's release
      // carries; then b.
      {"alt-digit-then-alt-a",
       437,
       {key(true, kVkMenu, 0, altHeld), key(true, kVkNumpad1, L'1', altHeld),
        key(false, kVkNumpad1, L'1', altHeld), key(true, 'A', L'a', altHeld),
        key(false, kVkMenu, L'a', NUMLOCK_ON), key(false, 'A', 0, NUMLOCK_ON),
        key(true, 'B', L'b', NUMLOCK_ON)}},
      // What of it is left once a's press is read: Alt's release, then b.
      {"alt-release-with-a-then-b",
       437,
       {key(false, kVkMenu, L'a', NUMLOCK_ON), key(false, 'A', 0, NUMLOCK_ON),
        key(true, 'B', L'b', NUMLOCK_ON)}},
      // A first half alone, on the key's press and release, as Wine's
      // console window sends U+1F600.
      {"lone-first-half",
       437,
       {key(true, kVkOemE1, 0xD83D), key(false, kVkOemE1, 0xD83D),
        key(true, 'D', L'd')}},
  };
}

// Ctrl+D as a keyboard sends it: Ctrl down, D down and up with the control
// code, Ctrl up.
std::vector<INPUT_RECORD> ctrlD() {
  return {key(true, kVkControl, 0, LEFT_CTRL_PRESSED),
          key(true, kVkD, L'\x04', LEFT_CTRL_PRESSED),
          key(false, kVkD, L'\x04', LEFT_CTRL_PRESSED),
          key(false, kVkControl, 0)};
}

// Runs `program` with `arguments` in this console, standard input and error
// on NUL, standard output too unless `sharesOutput`, and returns its exit
// code; false if it could not be run.
bool run(const char* program, const std::vector<const char*>& arguments,
         bool sharesOutput, DWORD& exitCode) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE null = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inherited, OPEN_EXISTING, 0, nullptr);
  if (null == INVALID_HANDLE_VALUE) {
    return false;
  }
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (sharesOutput) {
    std::fflush(stdout);
    SetHandleInformation(output, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = null;
  startup.hStdOutput = sharesOutput ? output : null;
  startup.hStdError = null;
  std::string line = std::string("\"") + program + "\"";
  for (const char* argument : arguments) {
    line += std::string(" ") + argument;
  }
  std::vector<char> commandLine(line.begin(), line.end());
  commandLine.push_back('\0');
  PROCESS_INFORMATION process{};
  const BOOL started =
      CreateProcessA(program, commandLine.data(), nullptr, nullptr, TRUE, 0,
                     nullptr, nullptr, &startup, &process);
  CloseHandle(null);
  if (!started) {
    return false;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  const BOOL known = GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return known != FALSE;
}

// Writes a line for each key event waiting in `input`, without taking it.
void reportLeftOver(HANDLE input) {
  DWORD waiting = 0;
  GetNumberOfConsoleInputEvents(input, &waiting);
  std::vector<INPUT_RECORD> records(waiting == 0 ? 1 : waiting);
  DWORD count = 0;
  if (waiting == 0 ||
      !PeekConsoleInputW(input, records.data(), waiting, &count)) {
    count = 0;
  }
  for (DWORD i = 0; i < count; ++i) {
    if (records[i].EventType != KEY_EVENT) {
      continue;
    }
    const KEY_EVENT_RECORD& event = records[i].Event.KeyEvent;
    std::printf("left: %s vk %02X char %04X x%u\n",
                event.bKeyDown ? "down" : "up", event.wVirtualKeyCode,
                static_cast<unsigned>(event.uChar.UnicodeChar),
                event.wRepeatCount);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool inspector = argc > 1 && std::strcmp(argv[1], "--inspector") == 0;
  const int first = inspector ? 2 : 1;
  if (argc < first + 2 || (!inspector && argc != 3)) {
    std::fprintf(stderr,
                 "usage: console_input_driver CASE PROGRAM\n"
                 "       console_input_driver --inspector CASE PROGRAM "
                 "[ARGUMENT...]\n");
    return 2;
  }
  const char* program = argv[first + 1];
  const std::vector<const char*> arguments(argv + first + 2, argv + argc);
  std::vector<Case> all = cases();
  Case* chosen = nullptr;
  for (Case& c : all) {
    if (std::strcmp(c.name, argv[first]) == 0) {
      chosen = &c;
    }
  }
  if (chosen != nullptr && inspector) {
    const std::vector<INPUT_RECORD> end = ctrlD();
    chosen->events.insert(chosen->events.end(), end.begin(), end.end());
  }
  const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
  if (chosen == nullptr || input == INVALID_HANDLE_VALUE ||
      !SetConsoleCP(chosen->codePage) || !FlushConsoleInputBuffer(input)) {
    std::fprintf(stderr, "no such case, or no console\n");
    return 2;
  }
  DWORD written = 0;
  if (!WriteConsoleInputW(input, chosen->events.data(),
                          static_cast<DWORD>(chosen->events.size()),
                          &written) ||
      written != chosen->events.size()) {
    std::fprintf(stderr, "the events could not be written\n");
    return 2;
  }
  DWORD exitCode = 0;
  if (!run(program, arguments, inspector, exitCode)) {
    std::fprintf(stderr, "%s could not be run\n", program);
    return 2;
  }
  std::printf("exit: %ld\n", static_cast<long>(static_cast<LONG>(exitCode)));
  reportLeftOver(input);
  FlushConsoleInputBuffer(input);
  return 0;
}
