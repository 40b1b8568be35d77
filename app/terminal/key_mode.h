// What a program adds to the key mode's settings, for the guard to carry:
// written to the terminal once the settings took, and undone before they go
// off (guard.h). The guard sees it through these two functions only, so a
// program that adds nothing, as the demonstration, carries no code to write.

#ifndef APP_TERMINAL_KEY_MODE_H
#define APP_TERMINAL_KEY_MODE_H

namespace terminal {

// Both run in the guard's own calls with the handlers held off, or in a
// handler, so they may call only async-signal-safe functions.
struct KeyModeAddition {
  bool (*ask)(int terminal);   // returns whether all of it went
  void (*undo)(int terminal);  // only after an ask that went
};

// Requires a ModeGuard made and not entered yet. Its key mode carries
// `addition`, which must live as long as the guard.
void addToKeyMode(const KeyModeAddition& addition);

}  // namespace terminal

#endif  // APP_TERMINAL_KEY_MODE_H
