// The key read's terminal mode and the checks that a change of mode took,
// with modes shaped as Linux and BSD kernels report them.

#include "mode.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace terminal {
namespace {

// A terminal's mode for line input, as a fresh Linux pseudo-terminal has it.
termios lineMode() {
  // Starts from all zeros, so that control characters and speeds not named below are equal in the
  // modes built here, and a comparison sees just what a case changed.
  termios mode{};
  mode.c_iflag = ICRNL | IXON | IMAXBEL | IUTF8;
  mode.c_oflag = OPOST | ONLCR;
  mode.c_cflag = CS8 | CREAD;
  mode.c_lflag =
      ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE | IEXTEN;
  mode.c_cc[VINTR] = 0x03;
  mode.c_cc[VQUIT] = 0x1C;
  mode.c_cc[VERASE] = 0x7F;
  mode.c_cc[VKILL] = 0x15;
  mode.c_cc[VEOF] = 0x04;
  mode.c_cc[VSTART] = 0x11;
  mode.c_cc[VSTOP] = 0x13;
  mode.c_cc[VSUSP] = 0x1A;
  // VMIN 1 and VTIME 0 are what the key mode needs too, so a start from here cannot show that
  // keyModeFrom sets them. The start with VMIN 0 and VTIME 5 does.
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

// The same as a fresh FreeBSD pseudo-terminal has it (sys/ttydefaults.h):
// BRKINT, IXANY and HUPCL too, no ECHOK. macOS's lacks IUTF8.
termios bsdLineMode() {
  // The output flags and control characters stay those of lineMode(); the three flag words below
  // are replaced whole.
  termios mode = lineMode();
  mode.c_iflag = BRKINT | ICRNL | IMAXBEL | IXON | IXANY | IUTF8;
  mode.c_cflag = CREAD | CS8 | HUPCL;
  mode.c_lflag = ICANON | ISIG | IEXTEN | ECHO | ECHOE | ECHOKE | ECHOCTL;
  return mode;
}

// A row of a table: a name for the failure trace and an edit made in place. The edit may do
// nothing, or replace the whole mode.
struct Change {
  const char* name;
  std::function<void(termios&)> apply;
};

TEST(TerminalMode, KeyModeChangesOnlyWhatTheReadNeeds) {
  termios saved = lineMode();
  // Flags the key read has no need to touch, added so that the exact comparisons below fail if
  // keyModeFrom drops them or builds its mode from nothing.
  saved.c_lflag |= TOSTOP | NOFLSH;
  saved.c_iflag |= IXOFF | BRKINT;
  const termios key = keyModeFrom(saved);
  EXPECT_TRUE(hasKeyMode(key));
  // The saved flags less ISIG, ICANON, ECHO and IEXTEN. ECHOE and its like stay, though they have
  // no effect while ECHO and ICANON are off.
  EXPECT_EQ(key.c_lflag, ECHOE | ECHOK | ECHOCTL | ECHOKE | TOSTOP | NOFLSH);
  EXPECT_EQ(key.c_iflag, IMAXBEL | IUTF8 | IXOFF | BRKINT);
  EXPECT_EQ(key.c_oflag, OPOST | ONLCR);
  EXPECT_EQ(key.c_cflag, CS8 | CREAD);
  EXPECT_EQ(key.c_cc[VINTR], 0x03);
  EXPECT_EQ(key.c_cc[VSUSP], 0x1A);
}

TEST(TerminalMode, KeyModeLeavesTheFlagsOfABsdLineModeAsTheyWere) {
  const termios key = keyModeFrom(bsdLineMode());
  EXPECT_TRUE(hasKeyMode(key));
  EXPECT_EQ(key.c_lflag, ECHOE | ECHOKE | ECHOCTL);
  // IXANY stays though IXON goes: the flag is kept as saved even where it has nothing left to act
  // on.
  EXPECT_EQ(key.c_iflag, BRKINT | IMAXBEL | IXANY | IUTF8);
  EXPECT_EQ(key.c_oflag, OPOST | ONLCR);
  EXPECT_EQ(key.c_cflag, CREAD | CS8 | HUPCL);
  // Guards against an isRestored that accepts too much: a terminal still in the key mode must not
  // pass for a restored one.
  EXPECT_FALSE(isRestored(key, bsdLineMode()));
}

// Asks hasKeyMode alone, so it proves as much as that check is strict;
// RefusesAKeyModeThatTookOnlyInPart shows that it is.
TEST(TerminalMode, KeyModeFromAnyStartHasEveryChange) {
  const std::vector<Change> starts = {
      {"line mode", [](termios&) {}},
      {"a BSD line mode", [](termios& mode) { mode = bsdLineMode(); }},
      {"raw", [](termios& mode) { cfmakeraw(&mode); }},
      {"every input translation on",
       [](termios& mode) { mode.c_iflag |= INLCR | IGNCR | ISTRIP; }},
      {"VMIN 0, VTIME 5",
       [](termios& mode) {
         mode.c_cc[VMIN] = 0;
         mode.c_cc[VTIME] = 5;
       }},
  };
  for (const Change& start : starts) {
    SCOPED_TRACE(start.name);
    termios saved = lineMode();
    start.apply(saved);
    EXPECT_TRUE(hasKeyMode(keyModeFrom(saved)));
  }
}

TEST(TerminalMode, TakesTheKeyModeWithStateBitsTheKernelAdded) {
  // The kernel may report these bits though nobody asked for them, so hasKeyMode cannot simply
  // compare the reported mode with the requested one.
  for (const tcflag_t state : {PENDIN, FLUSHO, EXTPROC}) {
    SCOPED_TRACE(state);
    termios reported = keyModeFrom(lineMode());
    reported.c_lflag |= state;
    EXPECT_TRUE(hasKeyMode(reported));
  }
}

// tcsetattr succeeds when it made any of the changes asked for, so the mode has to be read back.
// Each row spoils one setting of a good key mode, so that a check missing from hasKeyMode fails
// under its own name.
TEST(TerminalMode, RefusesAKeyModeThatTookOnlyInPart) {
  const std::vector<Change> leftOver = {
      {"ICANON", [](termios& mode) { mode.c_lflag |= ICANON; }},
      {"ECHO", [](termios& mode) { mode.c_lflag |= ECHO; }},
      {"ISIG", [](termios& mode) { mode.c_lflag |= ISIG; }},
      {"IEXTEN", [](termios& mode) { mode.c_lflag |= IEXTEN; }},
      {"IXON", [](termios& mode) { mode.c_iflag |= IXON; }},
      {"ICRNL", [](termios& mode) { mode.c_iflag |= ICRNL; }},
      {"INLCR", [](termios& mode) { mode.c_iflag |= INLCR; }},
      {"IGNCR", [](termios& mode) { mode.c_iflag |= IGNCR; }},
      {"ISTRIP", [](termios& mode) { mode.c_iflag |= ISTRIP; }},
      {"VMIN 0", [](termios& mode) { mode.c_cc[VMIN] = 0; }},
      {"VTIME 1", [](termios& mode) { mode.c_cc[VTIME] = 1; }},
  };
  for (const Change& change : leftOver) {
    SCOPED_TRACE(change.name);
    termios reported = keyModeFrom(lineMode());
    change.apply(reported);
    EXPECT_FALSE(hasKeyMode(reported));
  }
}

TEST(TerminalMode, TakesTheSavedModeBackAsABsdKernelReportsIt) {
  // BSD kernels set PENDIN whenever ICANON comes back on, so that the input
  // typed meanwhile is reprinted; tcgetattr reports it.
  const std::vector<Change> reports = {
      {"exactly", [](termios&) {}},
      {"with PENDIN", [](termios& mode) { mode.c_lflag |= PENDIN; }},
      {"with FLUSHO", [](termios& mode) { mode.c_lflag |= FLUSHO; }},
      {"with EXTPROC", [](termios& mode) { mode.c_lflag |= EXTPROC; }},
  };
  for (const termios& saved : {lineMode(), bsdLineMode()}) {
    // HUPCL is set in bsdLineMode() and not in lineMode(), which is enough to name the mode in the
    // trace.
    SCOPED_TRACE((saved.c_cflag & HUPCL) != 0 ? "BSD line mode" : "line mode");
    for (const Change& report : reports) {
      SCOPED_TRACE(report.name);
      termios now = saved;
      report.apply(now);
      EXPECT_TRUE(isRestored(now, saved));
    }
  }
  // The other direction: PENDIN was in the saved mode and is gone now. The bit must be ignored on
  // both sides.
  termios savedWithPendingInput = lineMode();
  savedWithPendingInput.c_lflag |= PENDIN;
  EXPECT_TRUE(isRestored(lineMode(), savedWithPendingInput));
}

TEST(TerminalMode, RefusesARestoreThatLeftAnythingOfTheModeChanged) {
  // One difference a row, in each flag word and in the control characters. The seven-bit row
  // clears CSIZE first, because the size is a field of several bits and adding CS7 to CS8 could
  // leave CS8 as it was.
  const std::vector<Change> differences = {
      {"echo still off", [](termios& mode) { mode.c_lflag &= ~ECHO; }},
      {"line input still off", [](termios& mode) { mode.c_lflag &= ~ICANON; }},
      {"ECHOCTL lost", [](termios& mode) { mode.c_lflag &= ~ECHOCTL; }},
      {"ICRNL still off", [](termios& mode) { mode.c_iflag &= ~ICRNL; }},
      {"IUTF8 lost", [](termios& mode) { mode.c_iflag &= ~IUTF8; }},
      {"output processing off", [](termios& mode) { mode.c_oflag &= ~OPOST; }},
      {"seven bits",
       [](termios& mode) { mode.c_cflag = (mode.c_cflag & ~CSIZE) | CS7; }},
      {"another interrupt key", [](termios& mode) { mode.c_cc[VINTR] = 0x07; }},
      {"VTIME left over", [](termios& mode) { mode.c_cc[VTIME] = 1; }},
  };
  for (const Change& difference : differences) {
    SCOPED_TRACE(difference.name);
    const termios saved = lineMode();
    termios now = saved;
    difference.apply(now);
    EXPECT_FALSE(isRestored(now, saved));
  }
}

}  // namespace
}  // namespace terminal
