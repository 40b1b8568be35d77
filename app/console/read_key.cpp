// readKey for the Windows console: the console's own input, in a raw mode.
//
// The input is CONIN$, so redirected standard input does not matter. Its
// mode is saved, changed for the read and put back before returning, or
// before a console control event ends the program (ModeGuard). The
// events are read one at a time, so those after the key stay unread; an event
// that stands for several presses of the key gives one, and the others go back
// into the input when that cannot reorder it.

#include <windows.h>

#include <cstdint>
#include <optional>

#include "../read_key.h"
#include "console/code_page.h"
#include "console/event_value.h"
#include "console/guard.h"
#include "console/key_event.h"
#include "mode.h"

namespace console {

namespace {

// The pure rules spell out the console's bits; they must be the console's.
static_assert(control_keys::kRightAlt == RIGHT_ALT_PRESSED &&
              control_keys::kLeftAlt == LEFT_ALT_PRESSED &&
              control_keys::kRightCtrl == RIGHT_CTRL_PRESSED &&
              control_keys::kLeftCtrl == LEFT_CTRL_PRESSED &&
              control_keys::kEnhancedKey == ENHANCED_KEY);
static_assert(input_mode::kProcessedInput == ENABLE_PROCESSED_INPUT &&
              input_mode::kLineInput == ENABLE_LINE_INPUT &&
              input_mode::kEchoInput == ENABLE_ECHO_INPUT &&
              input_mode::kVirtualTerminalInput ==
                  ENABLE_VIRTUAL_TERMINAL_INPUT);

// Puts a copy of `record`, the event `taken` that ended the wait, back into
// the input for the presses it stands for beyond the one taken, where
// repeatsToPutBack allows it.
void putBackRepeats(HANDLE input, INPUT_RECORD record, const KeyEvent& taken) {
  DWORD waiting = 0;
  if (!GetNumberOfConsoleInputEvents(input, &waiting)) {
    return;
  }
  const std::uint16_t repeats = repeatsToPutBack(taken, waiting != 0);
  if (repeats == 0) {
    return;
  }
  record.Event.KeyEvent.wRepeatCount = repeats;
  DWORD written = 0;
  WriteConsoleInputW(input, &record, 1, &written);
}

// Reads events until one completes a key press; -1 if reading fails.
int readKeyFrom(HANDLE input, const CharacterSet& characters) {
  EventValuer valuer(characters);
  for (;;) {
    INPUT_RECORD record{};
    DWORD count = 0;
    if (!ReadConsoleInputW(input, &record, 1, &count) || count != 1) {
      return -1;
    }
    if (record.EventType != KEY_EVENT) {
      continue;  // mouse, focus, menu and resize events
    }
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    const KeyEvent event{key.bKeyDown != FALSE, key.wVirtualKeyCode,
                         static_cast<char16_t>(key.uChar.UnicodeChar),
                         key.dwControlKeyState, key.wRepeatCount};
    const std::optional<int> value = valuer.valueOf(event).value;
    if (value) {
      putBackRepeats(input, record, event);
      return *value;
    }
  }
}

}  // namespace

}  // namespace console

int readKey() {
  const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
  if (input == INVALID_HANDLE_VALUE) {
    return -1;
  }
  int key = -1;
  DWORD saved = 0;
  if (GetConsoleMode(input, &saved)) {
    console::ModeGuard mode(input, saved);
    if (mode.enter()) {
      const console::InputCharacters characters;
      key = console::readKeyFrom(input, characters.set());
    }
    if (!mode.leave()) {
      key = -1;
    }
  }
  CloseHandle(input);
  return key;
}
