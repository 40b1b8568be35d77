// The inspector on a Windows console: the demonstration's guard and value
// rules over the console's own input, each key event shown as it came, and
// each key valued afresh, as the demonstration reads its one key.
//
// The console has no keyboard protocols to ask for: its keys come as key
// events, whatever program reads them, so only the legacy one is taken.
// Nor does it answer a terminal's queries in those events: --probe has
// nothing to ask it. Nor has it terminfo, whose entries describe bytes:
// --term has no entry to name.

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console/code_page.h"
#include "console/event_value.h"
#include "console/guard.h"
#include "console/key_event.h"
#include "console_key_names.h"
#include "console_valuing.h"
#include "console_words.h"
#include "keys/output.h"
#include "keys/report.h"
#include "keys/session.h"

namespace keys {

namespace {

// The console's character set, which gives a character its value.
std::string characterSetOf(const console::InputCharacters& characters) {
  const std::string number = std::to_string(characters.codePage());
  return characters.singleByte()
             ? "code page " + number
             : "Latin-1, as code page " + number + " is not single-byte";
}

// Reads and reports key events until Ctrl+D; the status.
int reportUntilCtrlD(HANDLE input, bool json) {
  const console::InputCharacters characters;
  DWORD errorMode = 0;
  if (GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &errorMode)) {
    std::fprintf(stderr,
                 "queue-demo-keys: press keys to see the console's key events "
                 "(characters in %s); Ctrl+D ends.\n",
                 characterSetOf(characters).c_str());
  }
  ValuerPerKey valuer(characters.set());
  for (;;) {
    INPUT_RECORD record{};
    DWORD count = 0;
    if (!ReadConsoleInputW(input, &record, 1, &count) || count != 1) {
      say("the console went away");
      return status::kFailed;
    }
    if (record.EventType != KEY_EVENT) {
      continue;  // mouse, focus, menu and resize events
    }
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    const console::KeyEvent event{key.bKeyDown != FALSE, key.wVirtualKeyCode,
                                  static_cast<char16_t>(key.uChar.UnicodeChar),
                                  key.dwControlKeyState, key.wRepeatCount};
    const console::ValuedEvent valued = valuer.valueOf(event);
    Report report;
    // The layout's character for the key names the keys that type none
    // (Ctrl+\, a dead key); nothing in the event has it.
    report.key =
        nameOf(event, MapVirtualKeyW(event.virtualKey, MAPVK_VK_TO_CHAR));
    report.event =
        ConsoleEvent{event.keyDown,   event.virtualKey,  key.wVirtualScanCode,
                     event.character, event.controlKeys, event.repeatCount};
    report.value = valued.value;
    report.steps = stepsOf(valued);
    report.exitStatus = report.value.value_or(0);
    report.statusCommand = "echo %ERRORLEVEL%";
    report.last = report.value == kCtrlD;
    if (!writeOut(json ? jsonReport(report) : plainReport(report))) {
      say("standard output cannot be written");
      return status::kFailed;
    }
    if (report.last) {
      return status::kEnded;
    }
  }
}

}  // namespace

int inspect(const Options& options) {
  if (options.term) {
    say("a Windows console has no terminfo: its key events are no bytes that "
        "a terminfo entry describes, so --term works on a POSIX terminal "
        "only");
    return status::kMistake;
  }
  if (options.protocol.kind != Protocol::kLegacy) {
    say("a Windows console sends its keys as key events, in no protocol "
        "to ask for: only --protocol legacy is taken");
    return status::kMistake;
  }
  const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
  DWORD saved = 0;
  if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &saved)) {
    say("no console to read keys from");
    if (input != INVALID_HANDLE_VALUE) {
      CloseHandle(input);
    }
    return status::kNoTerminal;
  }
  int ended = status::kFailed;
  {
    console::ModeGuard mode(input, saved);
    if (mode.enter()) {
      ended = reportUntilCtrlD(input, options.json);
    } else {
      say("the console's input mode cannot be changed for the keys");
    }
    if (!mode.leave()) {
      say("the console's input mode could not be put back");
      ended = status::kFailed;
    }
  }
  CloseHandle(input);
  return ended;
}

int probe(const Options& /*options*/) {
  say("a Windows console answers no terminal's queries among its key "
      "events: --probe works on a POSIX terminal only");
  return status::kMistake;
}

}  // namespace keys
