// The console side of the program's last step: one key press read from the
// console keyboard itself, never from standard input.

#ifndef APP_READ_KEY_H
#define APP_READ_KEY_H

// Blocks until one key is pressed on the console and returns its value, as
// the key decoder defines it (a character's code as a signed 8-bit value, 0
// for a navigation or function key, 27 for Escape). The key is not echoed
// and no Enter is needed; Ctrl+C arrives as 3. The console's input mode is
// changed for the read only and is put back before the function returns.
// Returns -1 at once when there is no console, or its mode cannot be changed
// and put back, or it goes away during the wait.
int readKey();

// Lets a write to a broken pipe on standard output fail quietly, as any other
// failed write does, instead of ending the program.
void ignoreBrokenPipe();

#endif  // APP_READ_KEY_H
