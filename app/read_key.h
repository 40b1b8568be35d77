// The console side of the program's last step: one key press read from the
// console keyboard itself, never from standard input.
//
// One function with two backends, chosen by the build: app/terminal/ reads a
// POSIX terminal, app/console/ the Windows console. Each is made of the same
// parts: the input mode for the read (mode.h), the guard that puts the
// user's own mode back however the read ends (guard.h), the decoder that
// turns what arrives into one key's value (a terminal's framing.h and
// value.h, a console's event_value.h), and the read itself (read_key.cpp).
// The values that both share are in app/character_code/.

#ifndef APP_READ_KEY_H
#define APP_READ_KEY_H

// Blocks until one key is pressed on the console and returns its value, as
// the backend's decoder defines it (a character's code as a signed 8-bit
// value, 0 for a navigation or function key, 27 for Escape). The key is not
// echoed and no Enter is needed; Ctrl+C arrives as 3. The console's input mode
// is changed for the read only and is put back before the function returns.
// Returns -1 at once when there is no console, or its mode cannot be changed
// and put back, or it goes away during the wait.
int readKey();

#endif  // APP_READ_KEY_H
