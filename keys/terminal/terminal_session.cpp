// The inspector on a POSIX terminal: the demonstration's reader and guard,
// with the keyboard protocol asked for, and the pauses between bytes timed.
// Under a protocol, the mode it changes is learned first, in a key mode of
// its own, so that its undo puts that mode back, and the terminal is asked
// whether the protocol is in force once it was asked for
// (terminal_queries.h).
//
// Each key is looked up in the terminfo entry of TERM's type (or --term's),
// and after Ctrl+D the session's keys are summed up as that entry sees them
// (keys/terminfo/). Where there is an entry, the terminal is asked its name
// first, as --probe asks it, to tell whether TERM names it.
//
// The terminal is opened and the key mode held as terminal_start.h does it.
// Broken standard output ends the session with a failure of its own, which
// it says.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "character_set.h"
#include "entry.h"
#include "entry_words.h"
#include "finding.h"
#include "finding_words.h"
#include "key_names.h"
#include "keys/notation.h"
#include "keys/output.h"
#include "keys/report.h"
#include "keys/session.h"
#include "summary.h"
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

// What the session makes of its keys with the terminfo entry, where one
// was read: each key looked up, and the keys pressed before Ctrl+D kept for
// the summary.
class Lookup {
 public:
  Lookup(const terminfo::ReadEntry& read, terminfo::Circumstances circumstances)
      : read_(read),
        circumstances_(std::move(circumstances)),
        summary_(read.entry ? read.entry->term : "") {}

  // Gives `report` of `key` its line and JSON on the entry; a key press
  // before Ctrl+D goes into the summary.
  void lookUp(const terminal::Key& key, Report& report) {
    if (!read_.entry) {
      report.terminfoJson = "null";
      return;
    }
    const terminfo::Finding finding =
        terminfo::findingOf(*read_.entry, key, report.bytes, circumstances_);
    report.terminfoLine = terminfo::findingWords(finding);
    report.terminfoJson = terminfo::findingJson(finding);
    if (report.value && !report.afterEnd) {
      summary_.add(report.key, report.bytes, finding);
    }
  }

  // The summary, plain or in JSON; nothing where no entry was read.
  std::string summary(bool json) const {
    if (!read_.entry) {
      return "";
    }
    return json ? terminfo::summaryJson(summary_)
                : terminfo::summaryWords(summary_);
  }

 private:
  const terminfo::ReadEntry& read_;
  terminfo::Circumstances circumstances_;
  terminfo::Summary summary_;
};

// The report of a keystroke: its name, its other readings and its words
// all from the one key and the one rule that valued it. Read `afterEnd`,
// after Ctrl+D, it is for no program, and ends nothing, Ctrl+D again too
// (kitty's repeat of it, or one typed quickly): the session's end is the
// first Ctrl+D's alone.
Report reportOf(const terminal::Keystroke& keystroke, const TimedSource& source,
                const CharacterSet& set, bool afterEnd) {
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
    report.last = !afterEnd && *valued.value == kCtrlD;
  }
  report.afterEnd = afterEnd;
  return report;
}

// Reads and reports until Ctrl+D, `readBefore` first, each key looked up by
// `lookup`, and then writes its summary; the status. Where `drains`, what
// comes after Ctrl+D within the wait for a key's next byte is read and
// reported too, before the summary: a protocol asked for sends it in its
// encoding, which is for no other program (kitty's, with event types,
// Ctrl+D's releases). The plain report goes out in the locale's character
// set, the terminal's as a rule; JSON, in UTF-8.
int reportUntilCtrlD(int terminal, bool json, bool drains,
                     const std::vector<unsigned char>& readBefore,
                     Lookup& lookup) {
  const CharacterSet set = localeCharacterSet();
  // `text` is JSON with --json, else the plain words, in UTF-8.
  const auto written = [json, &set](const std::string& text) {
    return writeOutOrSay(json ? text : inCharacterSet(text, set));
  };
  TimedSource source(terminal, readBefore);
  bool ended = false;
  const auto summedUp = [&written, &lookup, json] {
    return written(lookup.summary(json)) ? status::kEnded : status::kFailed;
  };
  for (;;) {
    if (ended && !drains) {
      return summedUp();
    }
    source.beginKeystroke(ended ? std::optional(terminal::kSequenceWait)
                                : std::nullopt);
    const std::optional<terminal::Keystroke> keystroke =
        terminal::readKeystroke(source);
    if (!keystroke) {
      if (ended) {
        return summedUp();
      }
      say("the terminal went away");
      return status::kFailed;
    }
    Report report = reportOf(*keystroke, source, set, ended);
    lookup.lookUp(keystroke->key, report);
    if (!written(json ? jsonReport(report) : plainReport(report))) {
      return status::kFailed;
    }
    ended = ended || report.last;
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
// the opening line, with the protocol, the terminal's device, the terminfo
// entry read, or why there is none, and `warnings` (protocolWarnings); where
// it is not, the warnings alone, if any. With --json, under a protocol,
// whether it is in force goes to standard output first, as one object;
// then the entry read, or why there is none, as another. Returns whether
// standard output took them.
bool announce(const Options& options, const terminfo::ReadEntry& read,
              const std::string& warnings, Grant grant) {
  const std::string entry = terminfo::entryWords(read);
  if (isatty(STDERR_FILENO) == 1) {
    std::fprintf(stderr,
                 "queue-demo-keys: press keys to see what the terminal sends "
                 "(protocol %s, terminal %s); Ctrl+D ends. %s.%s%s\n",
                 nameOf(options.protocol).c_str(), controllingDevice().c_str(),
                 entry.c_str(), warnings.empty() ? "" : " ", warnings.c_str());
  } else if (!warnings.empty()) {
    say(warnings);
  }
  const std::string objects =
      options.protocol.kind == Protocol::kLegacy
          ? terminfo::entryJson(read)
          : protocolJson(options.protocol, grant) + terminfo::entryJson(read);
  return !options.json || writeOutOrSay(objects);
}

// Whether the environment variable `name` is set, to anything but nothing.
bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The session on `terminal`, under the protocol's request made from what
// `learned` found, with the terminfo entry `read`. With the legacy
// encoding, `learned` is none, and only the terminal's name is asked, in
// turn after DA1 (askInTurn), where there is an entry to hold it against;
// else nothing is written to the terminal.
int inspectOn(const TerminalAsFound& terminal, const Options& options,
              const std::optional<Learned>& learned,
              const terminfo::ReadEntry& read) {
  const Protocol& protocol = options.protocol;
  const ProbeAnswers found = learned ? learned->found : ProbeAnswers{};
  return inKeyMode(
      terminal, sequencesFor(protocol, found), "the keys",
      [&terminal, &options, &protocol, &learned, &found, &read] {
        ProbeReader reader;
        Asked asked = Asked::kRead;
        if (learned && learned->further == FurtherQueries::kAsked) {
          asked = askAndRead(terminal.fd,
                             modeQueryFor(protocol) + deviceAttributesQuery(),
                             reader);
        } else if (!learned && read.entry) {
          asked = askInTurn(terminal.fd, nameQuery() + deviceAttributesQuery(),
                            reader)
                      .asked;
        }
        if (asked == Asked::kGone) {
          return status::kFailed;
        }
        const ProbeAnswers after = reader.finish();
        if (!announce(options, read,
                      learned ? protocolWarnings(protocol, found, after) : "",
                      grantOf(protocol, after))) {
          return status::kFailed;
        }
        std::vector<unsigned char> readBefore = found.other;
        readBefore.insert(readBefore.end(), after.other.begin(),
                          after.other.end());
        Lookup lookup(read, {protocol, isSet("TMUX"), isSet("STY"),
                             learned ? found.terminal : after.terminal});
        return reportUntilCtrlD(terminal.fd, options.json,
                                protocol.kind != Protocol::kLegacy, readBefore,
                                lookup);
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
  const terminfo::ReadEntry read =
      terminfo::readEntry(terminfo::typeToRead(options.term));
  std::optional<Learned> learned;
  if (options.protocol.kind != Protocol::kLegacy) {
    learned = learnTheMode(*terminal, options.protocol,
                           read.entry ? nameQuery() : "");
    if (!learned) {
      close(terminal->fd);
      return status::kFailed;
    }
  }
  const int ended = inspectOn(*terminal, options, learned, read);
  close(terminal->fd);
  return ended;
}

}  // namespace keys
