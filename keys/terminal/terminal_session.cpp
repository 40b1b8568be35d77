// The inspector on a POSIX terminal: the demonstration's reader and guard,
// with the keyboard protocol asked for, and the pauses between bytes timed.
// Under a protocol, the mode it changes is learned first, in a key mode of
// its own, so that its undo puts that mode back, and the terminal is asked
// whether the protocol is in force once it was asked for
// (terminal_queries.h).
//
// The terminal is opened and the key mode held as terminal_start.h does it.
// Broken standard output ends the session with a failure of its own, which
// it says.

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "character_set.h"
#include "key_names.h"
#include "keys/notation.h"
#include "keys/output.h"
#include "keys/report.h"
#include "keys/session.h"
#include "terminal/reader.h"
#include "terminal/source.h"
#include "terminal/value.h"
#include "terminal/wait.h"
#include "terminal_queries.h"
#include "terminal_start.h"
#include "terminal_words.h"

namespace keys {

namespace {

using Clock = std::chrono::steady_clock;

// The terminal's bytes, kept for the keystroke that takes them, with the
// pauses before those that had to be waited for: a byte that was not there
// yet when the reader asked for it. The bytes read before, among the
// answers to the queries (keys typed meanwhile), come first, unpaused.
class TimedSource final : public terminal::ByteSource {
 public:
  TimedSource(int terminal, const std::vector<unsigned char>& readBefore)
      : terminal_(terminal),
        source_(terminal),
        readBefore_(readBefore.begin(), readBefore.end()) {}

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
    if (!readBefore_.empty()) {
      bytes_.push_back(readBefore_.front());
      readBefore_.pop_front();
      return {terminal::NextByte::kByte, bytes_.back()};
    }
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
  std::deque<unsigned char> readBefore_;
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

// Reads and reports until Ctrl+D, `readBefore` first; the status. Where
// `drains`, what comes after Ctrl+D within the wait for a key's next byte
// is read and reported too: a protocol asked for sends it in its encoding,
// which is for no other program (kitty's, with event types, Ctrl+D's
// releases). The plain report goes out in the locale's character set, the
// terminal's as a rule; JSON, in UTF-8.
int reportUntilCtrlD(int terminal, bool json, bool drains,
                     const std::vector<unsigned char>& readBefore) {
  const CharacterSet set = localeCharacterSet();
  TimedSource source(terminal, readBefore);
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

// Says how the session begins: on standard error, where it is a terminal,
// the opening line, with the protocol, `warnings` (protocolWarnings) and the
// terminal's device; where it is not, the warnings alone, if any. With
// --json, under a protocol, whether it is in force goes to standard output
// first, as one object. Returns whether standard output took it.
bool announce(const Options& options, const std::string& warnings,
              Grant grant) {
  if (isatty(STDERR_FILENO) == 1) {
    std::fprintf(stderr,
                 "queue-demo-keys: press keys to see what the terminal sends "
                 "(protocol %s, terminal %s); Ctrl+D ends.%s%s\n",
                 nameOf(options.protocol).c_str(), controllingDevice().c_str(),
                 warnings.empty() ? "" : " ", warnings.c_str());
  } else if (!warnings.empty()) {
    say(warnings);
  }
  if (options.json && options.protocol.kind != Protocol::kLegacy &&
      !writeOut(protocolJson(options.protocol, grant))) {
    say(std::string("standard output: ") + std::strerror(errno));
    return false;
  }
  return true;
}

// The session on `terminal`, under the protocol's request made from what
// `learned` found; with the legacy encoding, `learned` is none, and nothing
// is written to the terminal.
int inspectOn(const TerminalAsFound& terminal, const Options& options,
              const std::optional<Learned>& learned) {
  const Protocol& protocol = options.protocol;
  const ProbeAnswers found = learned ? learned->found : ProbeAnswers{};
  return inKeyMode(
      terminal, sequencesFor(protocol, found), "the keys",
      [&terminal, &options, &protocol, &learned, &found] {
        ProbeReader reader;
        if (learned && learned->further == FurtherQueries::kAsked &&
            askAndRead(terminal.fd,
                       modeQueryFor(protocol) + deviceAttributesQuery(),
                       reader) == Asked::kGone) {
          return status::kFailed;
        }
        const ProbeAnswers after = reader.finish();
        if (!announce(options,
                      learned ? protocolWarnings(protocol, found, after) : "",
                      grantOf(protocol, after))) {
          return status::kFailed;
        }
        std::vector<unsigned char> readBefore = found.other;
        readBefore.insert(readBefore.end(), after.other.begin(),
                          after.other.end());
        return reportUntilCtrlD(terminal.fd, options.json,
                                protocol.kind != Protocol::kLegacy, readBefore);
      });
}

}  // namespace

int inspect(const Options& options) {
  int failure = status::kFailed;
  const std::optional<TerminalAsFound> terminal =
      startOnTheTerminal("no terminal to read keys from", failure);
  if (!terminal) {
    return failure;
  }
  std::optional<Learned> learned;
  if (options.protocol.kind != Protocol::kLegacy) {
    learned = learnTheMode(*terminal, options.protocol);
    if (!learned) {
      close(terminal->fd);
      return status::kFailed;
    }
  }
  const int ended = inspectOn(*terminal, options, learned);
  close(terminal->fd);
  return ended;
}

}  // namespace keys
