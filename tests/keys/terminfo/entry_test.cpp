// The entries that libtinfo reads: the system's entries of the four types
// the inspector is tried in, each string as infocmp -1x shows it; the
// tests' own entries, through TERMINFO; and each way of there being none.

#include "entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace keys::terminfo {
namespace {

// An environment variable set, or unset, for the length of a test, and
// put back after it.
class Variable {
 public:
  Variable(const char* name, const char* value) : name_(name) {
    const char* before = std::getenv(name);
    if (before != nullptr) {
      before_ = before;
    }
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;
  ~Variable() {
    if (before_) {
      setenv(name_, before_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> before_;
};

// The database that libtinfo searches is the system's alone: whatever the
// tests were started with, no TERMINFO, no TERMINFO_DIRS, and a HOME with
// no .terminfo.
class SystemEntries : public testing::Test {
 protected:
  Variable terminfo_{"TERMINFO", nullptr};
  Variable terminfoDirs_{"TERMINFO_DIRS", nullptr};
  Variable home_{"HOME", "/nonexistent/queue-demo-home"};
  Variable term_{"TERM", "xterm-256color"};  // never read in its place
};

struct Expected {
  const char* name;
  std::optional<std::string> value;  // none: the entry lacks it
};

void expectKeys(const Entry& entry, const std::vector<Expected>& keys) {
  for (const Expected& key : keys) {
    SCOPED_TRACE(key.name);
    const auto found = std::find_if(entry.keys.begin(), entry.keys.end(),
                                    [&](const Capability& capability) {
                                      return capability.name == key.name;
                                    });
    ASSERT_EQ(found != entry.keys.end(), key.value.has_value());
    if (found != entry.keys.end()) {
      EXPECT_EQ(found->value, *key.value);
    }
  }
}

// Every name is a key capability's, and comes once.
void expectOnlyKeys(const Entry& entry) {
  std::vector<std::string> names;
  for (const Capability& key : entry.keys) {
    EXPECT_EQ(key.name[0], 'k') << key.name;
    EXPECT_EQ(std::count(names.begin(), names.end(), key.name), 0) << key.name;
    names.push_back(key.name);
  }
}

TEST_F(SystemEntries, HoldTheKeysAsInfocmpShowsThem) {
  struct Case {
    const char* term;
    const char* description;
    std::vector<Expected> keys;
    std::optional<std::string> smkx;
    std::optional<std::string> rmkx;
  };
  const Case cases[] = {
      {"xterm-256color",
       "xterm with 256 colors",
       {{"kcuu1", "\x1bOA"},
        {"kf1", "\x1bOP"},
        {"kf13", "\x1b[1;2P"},
        {"kdch1", "\x1b[3~"},
        {"kUP5", "\x1b[1;5A"},
        {"kDC3", "\x1b[3;3~"},
        {"kpZRO", "\x1bOp"},
        {"cuu1", std::nullopt},  // ESC [ A, an output capability
        {"kUP8", std::nullopt}},
       "\x1b[?1h\x1b=",
       "\x1b[?1l\x1b>"},
      {"rxvt-unicode-256color",
       "rxvt-unicode terminal with 256 colors (X Window System)",
       {{"kcuu1", "\x1b[A"},
        {"kf1", "\x1b[11~"},
        {"kRIT", "\x1b[c"},
        {"kUP5", "\x1bOa"},
        {"kDC5", "\x1b[3^"},
        {"kUP3", std::nullopt}},
       "\x1b=",
       "\x1b>"},
      {"linux",
       "Linux console",
       {{"kcuu1", "\x1b[A"},
        {"kf1", "\x1b[[A"},
        {"kb2", "\x1b[G"},
        {"kcbt2", "\x1b[Z"},
        {"kUP5", std::nullopt}},
       std::nullopt,
       std::nullopt},
      {"screen-256color",
       "GNU Screen with 256 colors",
       {{"kcuu1", "\x1bOA"}, {"khome", "\x1b[1~"}, {"kUP5", std::nullopt}},
       "\x1b[?1h\x1b=",
       "\x1b[?1l\x1b>"},
  };
  std::string lacking;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const ReadEntry read = readEntry(c.term);
    if (!read.entry) {
      lacking += std::string(lacking.empty() ? "" : ", ") + c.term;
      continue;
    }
    EXPECT_EQ(read.term, c.term);
    EXPECT_EQ(read.entry->term, c.term);
    EXPECT_EQ(read.entry->description, c.description);
    expectKeys(*read.entry, c.keys);
    expectOnlyKeys(*read.entry);
    EXPECT_EQ(read.entry->smkx, c.smkx);
    EXPECT_EQ(read.entry->rmkx, c.rmkx);
  }
  if (!lacking.empty()) {
    GTEST_SKIP() << "the system's terminfo database has no " << lacking
                 << " (Debian's ncurses-base has them all)";
  }
}

TEST_F(SystemEntries, AreNoneWithoutAType) {
  struct Case {
    std::optional<std::string> term;
    Missing missing;
  };
  const Case cases[] = {
      {std::nullopt, Missing::kUnset},
      {"", Missing::kEmpty},
      {"queue-demo-no-such-type", Missing::kNotFound},
      {"../x/xterm-256color", Missing::kNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term.value_or("no TERM"));
    const ReadEntry read = readEntry(c.term);
    EXPECT_EQ(read.term, c.term);
    EXPECT_FALSE(read.entry.has_value());
    EXPECT_EQ(read.missing, c.missing);
  }
  // Too long a name to be any type's: no entry, however the library words
  // it.
  EXPECT_FALSE(readEntry(std::string(4096, 'x')).entry.has_value());
}

// The database searched first is the tests' own folder, as a user's
// TERMINFO would point to one. tic compiles it in the build, where there
// is a tic.
class OwnEntries : public testing::Test {
 protected:
  void SetUp() override {
    if (std::string(QUEUE_DEMO_TEST_TERMINFO).empty()) {
      GTEST_SKIP() << "no tic to compile the tests' own entries with";
    }
  }

  Variable terminfo_{"TERMINFO", QUEUE_DEMO_TEST_TERMINFO};
  Variable terminfoDirs_{"TERMINFO_DIRS", nullptr};
  Variable home_{"HOME", "/nonexistent/queue-demo-home"};
};

TEST_F(OwnEntries, AreReadFromTheFolderThatTerminfoNames) {
  const ReadEntry up = readEntry("queue-demo-up");
  ASSERT_TRUE(up.entry.has_value());
  EXPECT_EQ(up.entry->description, "a terminal with Up alone");
  ASSERT_EQ(up.entry->keys.size(), 1U);
  expectKeys(*up.entry, {{"kcuu1", "\x1b[A"}, {"kcud1", std::nullopt}});
  EXPECT_EQ(up.entry->smkx, std::nullopt);
  EXPECT_EQ(up.entry->rmkx, std::nullopt);

  const ReadEntry cancelled = readEntry("queue-demo-cancelled");
  ASSERT_TRUE(cancelled.entry.has_value());
  expectKeys(*cancelled.entry, {{"kcuu1", "\x1b[A"}, {"kcud1", std::nullopt}});

  // The folder's own xterm-256color, and not the system's.
  const ReadEntry xterm = readEntry("xterm-256color");
  ASSERT_TRUE(xterm.entry.has_value());
  EXPECT_EQ(xterm.entry->description, "the tests' own xterm-256color");
  expectKeys(*xterm.entry, {{"kcuu1", "\x1b[A"}, {"kxIN", "\x1b[I"}});
}

TEST_F(OwnEntries, RefuseAPrintingTerminalAndAGenericType) {
  EXPECT_EQ(readEntry("queue-demo-printer").missing, Missing::kHardcopy);
  EXPECT_EQ(readEntry("queue-demo-generic").missing, Missing::kNotFound);
  // What was refused is gone: the next entry is read whole.
  const ReadEntry up = readEntry("queue-demo-up");
  ASSERT_TRUE(up.entry.has_value());
  EXPECT_EQ(up.entry->description, "a terminal with Up alone");
}

}  // namespace
}  // namespace keys::terminfo
