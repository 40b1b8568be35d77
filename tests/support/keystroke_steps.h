// The inspector's words for what a scripted keyboard types, keystroke by
// keystroke up to the first key press, as the reader reads it: for the
// tests of the words and of HOW-IT-WORKS.md's traces.

#ifndef TESTS_SUPPORT_KEYSTROKE_STEPS_H
#define TESTS_SUPPORT_KEYSTROKE_STEPS_H

#include <optional>
#include <string>
#include <vector>

#include "scripted_keyboard.h"
#include "terminal/reader.h"
#include "terminal/value.h"
#include "terminal_words.h"

struct StepsToTheKey {
  // The steps of each keystroke, what is no key press too, in turn.
  std::vector<std::vector<std::string>> keystrokes;
  // The key press's value; none where the bytes ran out before one.
  std::optional<int> value;
};

inline StepsToTheKey stepsToTheKey(ScriptedKeyboard& keyboard) {
  StepsToTheKey read;
  while (!read.value) {
    const std::size_t start = keyboard.taken();
    const std::optional<terminal::Keystroke> keystroke =
        terminal::readKeystroke(keyboard);
    if (!keystroke) {
      break;
    }
    const terminal::Valued valued = terminal::valueOf(keystroke->key);
    read.keystrokes.push_back(
        keys::stepsOf(keyboard.takenFrom(start), keystroke->key, valued));
    read.value = valued.value;
  }
  return read;
}

#endif  // TESTS_SUPPORT_KEYSTROKE_STEPS_H
