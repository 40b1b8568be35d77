// The inspector on a POSIX terminal: the demonstration's reader and guard,
// with the keyboard protocol asked for, and the pauses between bytes timed.
//
// The terminal is opened and the key mode held as terminal_start.h does it.
// Broken standard output ends the session with a failure of its own, which
// it says.

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "character_set.h"
#include "key_names.h"
#include "notation.h"
#include "output.h"
#include "report.h"
#include "session.h"
#include "terminal/reader.h"
#include "terminal/source.h"
#include "terminal/value.h"
#include "terminal/wait.h"
#include "terminal_start.h"
#include "terminal_words.h"

namespace keys {

namespace {

using Clock = std::chrono::steady_clock;

// The terminal's bytes, kept for the keystroke that takes them, with the
// pauses before those that had to be waited for: a byte that was not there
// yet when the reader asked for it.
class TimedSource final : public terminal::ByteSource {
 public:
  explicit TimedSource(int terminal) : terminal_(terminal), source_(terminal) {}

  // Begins a keystroke: no bytes and no pauses yet. Its first byte is
  // waited for as long as it takes, or up to `firstWithin`.
  void beginKeystroke(
      std::optional<std::chrono::milliseconds> firstWithin = {}) {
    bytes_.clear();
    pauses_.clear();
    firstWithin_ = firstWithin;
  }

  const std::vector<unsigned char>& bytes() const { return bytes_; }
  const std::vector<Pause>& pauses() const { return pauses_; }

  terminal::NextByte next(
      std::optional<std::chrono::milliseconds> timeout) override {
    // The wait for a keystroke's first byte is the wait for a key, no pause
    // within one.
    const bool first = bytes_.empty();
    const bool there = first || terminal::waitForInput(
                                    terminal_, std::chrono::milliseconds(0)) ==
                                    terminal::InputWait::kReadable;
    const Clock::time_point asked = Clock::now();
    const terminal::NextByte next =
        source_.next(first && firstWithin_ ? firstWithin_ : timeout);
    if (next.outcome == terminal::NextByte::kByte) {
      if (!there) {
        const std::chrono::duration<double, std::milli> waited =
            Clock::now() - asked;
        pauses_.push_back({bytes_.size(), waited.count()});
      }
      bytes_.push_back(next.byte);
    }
    return next;
  }

 private:
  int terminal_;
  terminal::TerminalSource source_;
  std::vector<unsigned char> bytes_;
  std::vector<Pause> pauses_;
  std::optional<std::chrono::milliseconds> firstWithin_;
};

// The bytes in escape notation, a UTF-8 character as itself, after the
// Escapes that stood for Alt.
std::string notationOfKey(const std::vector<unsigned char>& bytes,
                          const terminal::Key& key) {
  if (key.form != terminal::Form::kUtf8) {
    return notationOf(bytes);
  }
  const std::vector<unsigned char> alts(bytes.begin(),
                                        bytes.begin() + key.alts);
  return notationOf(alts) + (alts.empty() ? "" : " ") + utf8Of(key.code);
}

// The report of a keystroke: its name, its other readings and its words
// all from the one key and the one rule that valued it.
Report reportOf(const terminal::Keystroke& keystroke, const TimedSource& source,
                const CharacterSet& set) {
  const terminal::Key& key = keystroke.key;
  const terminal::Valued valued = terminal::valueOf(key);
  Report report;
  report.bytes = source.bytes();
  report.key = nameOf(report.bytes, key, valued, set);
  for (const OtherName& other : otherNamesOf(report.bytes, key, valued, set)) {
    report.otherKeys.push_back({other.key, std::string(other.reading->where)});
  }
  report.notation = notationOfKey(report.bytes, key);
  report.pauses = source.pauses();
  report.steps = stepsOf(report.bytes, key, valued, set);
  if (valued.value) {
    report.value = valued.value;
    report.exitStatus = *valued.value & 0xFF;
    report.statusCommand = "echo $?";
    report.last = *valued.value == kCtrlD;
  }
  return report;
}

// Reads and reports until Ctrl+D; the status. Where `drains`, what comes
// after Ctrl+D within the wait for a key's next byte is read and reported
// too: a protocol asked for sends it in its encoding, which is for no other
// program (kitty's, with event types, Ctrl+D's releases). The plain report
// goes out in the locale's character set, the terminal's as a rule; JSON,
// in UTF-8.
int reportUntilCtrlD(int terminal, bool json, bool drains) {
  const CharacterSet set = localeCharacterSet();
  TimedSource source(terminal);
  bool ended = false;
  for (;;) {
    source.beginKeystroke(ended ? std::optional(terminal::kSequenceWait)
                                : std::nullopt);
    const std::optional<terminal::Keystroke> keystroke =
        terminal::readKeystroke(source);
    if (!keystroke) {
      if (ended) {
        return status::kEnded;
      }
      say("the terminal went away");
      return status::kFailed;
    }
    Report report = reportOf(*keystroke, source, set);
    report.afterEnd = ended;
    if (!writeOut(json ? jsonReport(report)
                       : inCharacterSet(plainReport(report), set))) {
      say(std::string("standard output: ") + std::strerror(errno));
      return status::kFailed;
    }
    ended = ended || report.last;
    if (ended && !drains) {
      return status::kEnded;
    }
  }
}

// The controlling terminal's device, by which another terminal can reach
// it: the name of whichever standard descriptor is that terminal too, since
// /dev/tty names every process's own; /dev/tty where none is. tcgetpgrp
// answers only for the caller's controlling terminal.
std::string controllingDevice() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    const char* name =
        isatty(fd) == 1 && tcgetpgrp(fd) >= 0 ? ttyname(fd) : nullptr;
    if (name != nullptr) {
      return name;
    }
  }
  return "/dev/tty";
}

// The session on `terminal`.
int inspectOn(const OpenedTerminal& terminal, const Options& options) {
  if (isatty(STDERR_FILENO) == 1) {
    std::fprintf(stderr,
                 "queue-demo-keys: press keys to see what the terminal sends "
                 "(protocol %s, terminal %s); Ctrl+D ends.\n",
                 nameOf(options.protocol).c_str(), controllingDevice().c_str());
  }
  return inKeyMode(terminal, sequencesFor(options.protocol), "the keys",
                   [&terminal, &options] {
                     return reportUntilCtrlD(
                         terminal.fd, options.json,
                         options.protocol.kind != Protocol::kLegacy);
                   });
}

}  // namespace

int inspect(const Options& options) {
  int failure = status::kFailed;
  const std::optional<OpenedTerminal> terminal =
      openTheTerminal("no terminal to read keys from", failure);
  if (!terminal) {
    return failure;
  }
  const int ended = inspectOn(*terminal, options);
  close(terminal->fd);
  return ended;
}

}  // namespace keys
