// The report of one thing read, a key press or what is no key press, as
// plain text and as a line of JSON.
//
// The plain report is a head line (the key's name, and those of the other
// keys that the same bytes are, then the bytes in hex and in escape
// notation, or the console's key event), then, indented, what came after
// Ctrl+D, the pauses, the decoder's steps, the value, and what the
// terminal's terminfo entry makes of the bytes:
//
//   Ctrl+Up: 1b 5b 31 3b 35 41  ESC [ 1 ; 5 A
//     First: 1B is Escape
//     ...
//     value 0: echo $? shows 0
//     terminfo: kUP5 in xterm-256color
//
// The JSON report is one object on one line: "key" (the name), "readings"
// (an array of objects, one for each key that the bytes are, that one
// first: "key", its name, and "where", where a terminal sends it so, or
// null), "bytes" (an array of integers), "hex" and "notation" (the terminal's),
// "event" (the console's), "pauses", "after_ctrl_d" (true or false), "steps"
// (an array of strings), "value" (an integer, or null for no key press),
// "exit_status" (the same) and, from a terminal, "terminfo" (an object, or
// null where no entry was read).

#ifndef KEYS_INCLUDE_KEYS_REPORT_H
#define KEYS_INCLUDE_KEYS_REPORT_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keys {

// A wait for the byte at `before` (its index in the bytes) that it came
// after, as a byte typed apart from the one before it does.
struct Pause {
  std::size_t before;
  double milliseconds;
};

// A Windows console's key event, as it came.
struct ConsoleEvent {
  bool down;
  std::uint16_t virtualKey;
  std::uint16_t scanCode;
  char16_t character;
  std::uint32_t controlKeys;
  std::uint16_t repeatCount;
};

// One more key that the bytes are (keys/terminal/readings.h), besides the one
// named.
struct OtherKey {
  std::string key;    // its name
  std::string where;  // where a terminal sends it so, for its name; empty
                      // where the words alone say which do
};

struct Report {
  std::string key;                   // its name (key_names.h)
  std::vector<OtherKey> otherKeys;   // the other keys that the bytes are
  std::vector<unsigned char> bytes;  // a terminal's bytes, else none
  // The bytes in escape notation, but for a UTF-8 character, which is shown
  // as itself ("é" for c3 a9).
  std::string notation;
  std::vector<Pause> pauses;          // the terminal's waits among them
  std::optional<ConsoleEvent> event;  // a console's key event
  std::vector<std::string> steps;     // the decoder's decisions, in order
  std::optional<int> value;           // the key's value; none: no key press
  int exitStatus = 0;                 // what the shell shows for the value
  std::string statusCommand;          // the shell's command that shows it
  bool last = false;  // the key that ends the inspector: the first Ctrl+D
  // It came after Ctrl+D, before the protocol was undone: the protocol's
  // encoding, which is for no program.
  bool afterEnd = false;
  // What the terminal's terminfo entry makes of the bytes, made by the
  // session that read the entry: the plain report's line, with no indent
  // and no line end (empty: no line), and the JSON value of "terminfo"
  // (empty: no such field, as for a console's key event).
  std::string terminfoLine;
  std::string terminfoJson;
};

// The plain report, every line ended by '\n'.
std::string plainReport(const Report& report);

// The JSON report, ended by '\n'.
std::string jsonReport(const Report& report);

// `text` as a JSON string, quotes and all.
std::string jsonString(const std::string& text);

// Bytes as a JSON array of integers: "[27,79,65]".
std::string bytesJson(const std::vector<unsigned char>& bytes);
std::string bytesJson(std::string_view bytes);

}  // namespace keys

#endif  // KEYS_INCLUDE_KEYS_REPORT_H
