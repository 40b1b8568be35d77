// The inspector and the terminal's terminfo entry, on a pseudo-terminal
// whose far side plays the terminal as it answered (played_terminal.h):
// each key's report names the key capability of the entry that its bytes
// are, or the entry's own form and why the two differ, plain and in JSON,
// under the types of real terminals that ncurses-base has; the opening line
// and the first object with an entry and without one; the terminal asked
// its name only where there is an entry, and from the foreground only,
// and the session's end where the terminal goes away meanwhile;
// --term and TERMINFO; the summary after Ctrl+D, and its write failing;
// and --probe's entry beside the terminal's name.

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "inject_fault.h"
#include "job_shell.h"
#include "keys_fixture.h"
#include "ncurses_base.h"
#include "played_terminal.h"
#include "pty_session.h"

namespace {

// A terminal type, the terminal played at the far side, and the
// multiplexer's variable that is set in between, if any, with its value.
struct Under {
  // Set as TERM in the child, and read again by tests that expect the type's name in the opening
  // line.
  const char* term;
  // Held by reference, so an Under must name a played kind that outlives it, as the constants
  // below do.
  const PlayedKind& played;
  // Null leaves the environment without either variable. The test in startUnder is for null alone,
  // so a variable named here is set even where its value is empty.
  const char* multiplexer = nullptr;  // "TMUX" or "STY"
  // Read only where a multiplexer is named.
  const char* value = "/tmp/the-multiplexer's";
};

// The plain agreement of TERM and terminal: what the entry says of a key and what the far side
// answers belong to the same type.
const Under kXtermType{"xterm-256color", kXterm};
const Under kRxvtType{"rxvt-unicode-256color", kUrxvt};
// TERM and the far side disagree on purpose here, which is what the reason another_terminal and
// the probe's "names another terminal" need.
const Under kRxvtTypeInXterm{"rxvt-unicode-256color", kXterm};
const Under kLinuxType{"linux", kLinuxConsole};
const Under kScreenType{"screen-256color", kGnuScreen, "STY"};
// TERM still names xterm while tmux answers, so a key in tmux's own form differs from the entry,
// and the expected reason is the multiplexer rather than a wrong TERM.
const Under kXtermTypeInTmux{"xterm-256color", kTmux, "TMUX"};
// TMUX set to nothing, as a shell's TMUX= leaves it: no tmux.
const Under kXtermTypeTmuxEmpty{"xterm-256color", kXterm, "TMUX", ""};

// Fixture for sessions held against a terminfo entry. A test first picks the far side and the
// child's environment, together through startUnder or by play and startWaiting where the
// environment needs more than an Under holds. It then types, waits for the end, and compares what
// the terminal was sent. The expected words quote real entries, so SetUp skips a test where those
// entries are not found.
class KeysTerminfo : public Keys {
 protected:
  // GTEST_SKIP in SetUp keeps the test's body from running, so without the entries a test counts
  // as skipped and not as failed.
  void SetUp() override {
    // These four are the types that the tests expect to be found. A new test with another real
    // type needs it added here; queue-demo-nosuch stays out, as it has to be missing.
    const std::string missing =
        missingFromNcursesBase({"xterm-256color", "rxvt-unicode-256color",
                                "linux", "screen-256color"});
    if (!missing.empty()) {
      GTEST_SKIP() << "no entry of " << missing
                   << " where ncurses-base keeps it: the entries are not "
                      "those the expected words are held to";
    }
  }

  // Starts the inspector under `under`, with `arguments`, and waits until
  // it waits for keys.
  void startUnder(const Under& under,
                  const std::vector<std::string>& arguments = {}) {
    // Chosen before the start, as the inspector queries the terminal before its opening line, and
    // startWaiting waits for the session to be ready for keys.
    play(under.played);
    // The setup captures by value: a copy of the type's name, and two pointers that for the
    // constants above are to string literals, so nothing in it refers to this call's locals.
    const std::string term = under.term;
    const char* multiplexer = under.multiplexer;
    const char* value = under.value;
    // The variables are set in the child's setup, so they reach the inspector and leave the test's
    // own environment as it was for the next case.
    startWaiting(arguments, [term, multiplexer, value] {
      setenv("TERM", term.c_str(), 1);
      if (multiplexer != nullptr) {
        setenv(multiplexer, value, 1);
      }
    });
  }

  // Types `bytes` and Ctrl+D, and waits for the inspector's end.
  void typeAndEnd(const std::string& bytes) {
    // The key and Ctrl+D go in one write, so the key is read before the end. With empty `bytes`,
    // Ctrl+D is all that is typed.
    session_->type(bytes + "\x04");
    // No value means the deadline passed. A failed ASSERT returns from this helper alone, so the
    // caller's checks after it still run and print the output they saw.
    const std::optional<int> status = session_->waitForExit(deadlineIn());
    ASSERT_TRUE(status.has_value()) << session_->output();
    expectExitStatus(*status, 0);
  }

  // Whether the output holds `text` as the terminal shows it.
  bool shown(const std::string& text) const {
    // Finds the text anywhere in the output, so it proves that the text is there whole, not where
    // it stands; tests that care about the place compare a prefix or the tail instead.
    return session_->output().find(onScreen(text)) != std::string::npos;
  }
};

// A plain report's value line, the value `value`, and `line` after it.
std::string afterTheValue(const std::string& value, const std::string& line) {
  // For "0" and "terminfo: kcuu1 in xterm-256color" this gives "  value 0: echo $? shows 0", a
  // line end, then "  terminfo: kcuu1 in xterm-256color" and a line end. Both line ends are part
  // of the match, so the terminfo line has to follow the value line directly and end where
  // expected.
  return "  value " + value + ": echo $? shows " + value + "\n  " + line + "\n";
}

// A JSON report's end: its exit status `value`, and `terminfo` last.
std::string lastInJson(const std::string& value, const std::string& terminfo) {
  // The closing brace and the line end are part of the match, which is what shows that terminfo is
  // the last field and directly follows the exit status.
  return ",\"exit_status\":" + value + ",\"terminfo\":" + terminfo + "}\n";
}

// Runs each row of the table twice, in a new session each time, once for the plain line and once
// for the JSON field. The two must tell the same thing, so a changed wording or reason has to be
// changed in both columns of a row.
TEST_F(KeysTerminfo, NamesTheCapabilityOrTheEntrysFormAndWhyPlainAndInJson) {
  // As the terminals send them (seen under Xvfb, and on the Linux console
  // in QEMU), against the entries as infocmp -1x shows them.
  struct Case {
    // Shown in a failure's trace, beside "plain" or "JSON".
    const char* name;
    const Under& under;
    // The key's bytes alone; typeAndEnd adds the Ctrl+D.
    std::string bytes;
    // The exit status expected for the key: 53, the code of the character 5, for the keypad's 5, 9
    // for Shift+Tab, 127 for Backspace, and 0 for the cursor and function keys here.
    int value;
    std::string line;  // the plain report's, after the value's
    std::string json;  // the JSON report's "terminfo", its last field
  };
  // Starts with a comma because it is appended to "its kcuu1 is ESC O A". It fits entries that
  // give the application form where the terminal sent the normal one, as for Up under xterm and
  // screen.
  const std::string transmitMode =
      ", the form of the keypad's transmit mode, which smkx (ESC [ ? 1 h "
      "ESC =) switches on: a program that reads terminfo writes smkx first, "
      "and this session did not";
  // The opposite case: the entry has the normal form, ESC [ A, and the terminal sent ESC O A, as
  // for Up under urxvt and on the Linux console.
  const std::string applicationMode =
      ", the form of the cursor keys' normal mode; the terminal's are in "
      "application mode, as a program left them";
  // In JSON, "capability" is what the bytes are in the entry, and "entry" is the form the entry
  // has for the key. Up as 27,91,65 matches nothing in xterm's entry while its kcuu1 is 27,79,65,
  // so capability is null and why gives a reason. Where the entry has no form, its bytes are null
  // and so is why. The two can name different capabilities: the console's KP 5 is kb2 by its
  // bytes, while the key's own kbeg is missing.
  const Case cases[] = {
      {"xterm's Up, its cursor keys in normal mode", kXtermType, "\x1b[A", 0,
       "terminfo: no key capability in xterm-256color; its kcuu1 is ESC O A" +
           transmitMode,
       R"({"term":"xterm-256color","capability":null,"entry":)"
       R"({"capability":"kcuu1","bytes":[27,79,65],"notation":"ESC O A"},)"
       R"("why":"transmit_mode_off"})"},
      {"xterm's Up in the keypad's transmit mode", kXtermType, "\x1bOA", 0,
       "terminfo: kcuu1 in xterm-256color",
       R"({"term":"xterm-256color","capability":"kcuu1","entry":)"
       R"({"capability":"kcuu1","bytes":[27,79,65],"notation":"ESC O A"},)"
       R"("why":null})"},
      {"xterm's Ctrl+Up", kXtermType, "\x1b[1;5A", 0,
       "terminfo: kUP5 in xterm-256color",
       R"({"term":"xterm-256color","capability":"kUP5","entry":)"
       R"({"capability":"kUP5","bytes":[27,91,49,59,53,65],)"
       R"("notation":"ESC [ 1 ; 5 A"},"why":null})"},
      {"xterm's Alt+Right", kXtermType, "\x1b[1;3C", 0,
       "terminfo: kRIT3 in xterm-256color",
       R"({"term":"xterm-256color","capability":"kRIT3","entry":)"
       R"({"capability":"kRIT3","bytes":[27,91,49,59,51,67],)"
       R"("notation":"ESC [ 1 ; 3 C"},"why":null})"},
      {"xterm's Ctrl+Delete", kXtermType, "\x1b[3;5~", 0,
       "terminfo: kDC5 in xterm-256color",
       R"({"term":"xterm-256color","capability":"kDC5","entry":)"
       R"({"capability":"kDC5","bytes":[27,91,51,59,53,126],)"
       R"("notation":"ESC [ 3 ; 5 ~"},"why":null})"},
      {"xterm's F5", kXtermType, "\x1b[15~", 0,
       "terminfo: kf5 in xterm-256color",
       R"({"term":"xterm-256color","capability":"kf5","entry":)"
       R"({"capability":"kf5","bytes":[27,91,49,53,126],)"
       R"("notation":"ESC [ 1 5 ~"},"why":null})"},
      {"xterm's KP 5 on its application keypad", kXtermType, "\x1bOu", 53,
       "terminfo: kb2 in xterm-256color",
       R"({"term":"xterm-256color","capability":"kb2","entry":)"
       R"({"capability":"kb2","bytes":[27,79,117],"notation":"ESC O u"},)"
       R"("why":null})"},
      {"Backspace", kXtermType, "\x7f", 127, "terminfo: kbs in xterm-256color",
       R"({"term":"xterm-256color","capability":"kbs","entry":)"
       R"({"capability":"kbs","bytes":[127],"notation":"DEL"},"why":null})"},
      {"Shift+Tab", kXtermType, "\x1b[Z", 9, "terminfo: kcbt in xterm-256color",
       R"({"term":"xterm-256color","capability":"kcbt","entry":)"
       R"({"capability":"kcbt","bytes":[27,91,90],"notation":"ESC [ Z"},)"
       R"("why":null})"},
      {"Ctrl+Alt+Shift+Up, which the entry has no form for", kXtermType,
       "\x1b[1;8A", 0,
       "terminfo: no key capability in xterm-256color, which has no kUP8",
       R"({"term":"xterm-256color","capability":null,"entry":)"
       R"({"capability":"kUP8","bytes":null,"notation":null},"why":null})"},
      {"Alt+Up with Alt as an Escape", kXtermType, "\x1b\x1b[A", 0,
       "terminfo: no key capability in xterm-256color; its kUP3 is ESC [ 1 ; "
       "3 A, the terminal sent Alt as an Escape before the key, where the "
       "entry gives it in the sequence's modifiers",
       R"({"term":"xterm-256color","capability":null,"entry":)"
       R"({"capability":"kUP3","bytes":[27,91,49,59,51,65],)"
       R"("notation":"ESC [ 1 ; 3 A"},"why":"alt_sent_as_escape"})"},
      {"urxvt's Ctrl+Up from a terminal that answers as xterm", kXtermType,
       "\x1bOa", 0,
       "terminfo: no key capability in xterm-256color; its kUP5 is ESC [ 1 ; "
       "5 A, the terminal sends this key otherwise, for no reason the "
       "inspector can see: TERM may name another terminal than this one",
       R"({"term":"xterm-256color","capability":null,"entry":)"
       R"({"capability":"kUP5","bytes":[27,91,49,59,53,65],)"
       R"("notation":"ESC [ 1 ; 5 A"},"why":"unexplained"})"},
      {"urxvt's Ctrl+Up from xterm, TMUX set to nothing", kXtermTypeTmuxEmpty,
       "\x1bOa", 0,
       "terminfo: no key capability in xterm-256color; its kUP5 is ESC [ 1 ; "
       "5 A, the terminal sends this key otherwise, for no reason the "
       "inspector can see: TERM may name another terminal than this one",
       R"({"term":"xterm-256color","capability":null,"entry":)"
       R"({"capability":"kUP5","bytes":[27,91,49,59,53,65],)"
       R"("notation":"ESC [ 1 ; 5 A"},"why":"unexplained"})"},
      {"urxvt's Ctrl+Up", kRxvtType, "\x1bOa", 0,
       "terminfo: kUP5 in rxvt-unicode-256color",
       R"({"term":"rxvt-unicode-256color","capability":"kUP5","entry":)"
       R"({"capability":"kUP5","bytes":[27,79,97],"notation":"ESC O a"},)"
       R"("why":null})"},
      {"urxvt's Home", kRxvtType, "\x1b[7~", 0,
       "terminfo: khome in rxvt-unicode-256color",
       R"({"term":"rxvt-unicode-256color","capability":"khome","entry":)"
       R"({"capability":"khome","bytes":[27,91,55,126],)"
       R"("notation":"ESC [ 7 ~"},"why":null})"},
      {"urxvt's Shift+End", kRxvtType, "\x1b[8$", 0,
       "terminfo: kEND in rxvt-unicode-256color",
       R"({"term":"rxvt-unicode-256color","capability":"kEND","entry":)"
       R"({"capability":"kEND","bytes":[27,91,56,36],)"
       R"("notation":"ESC [ 8 $"},"why":null})"},
      {"urxvt's Up, its cursor keys in application mode", kRxvtType, "\x1bOA",
       0,
       "terminfo: no key capability in rxvt-unicode-256color; its kcuu1 is "
       "ESC [ A" +
           applicationMode,
       R"({"term":"rxvt-unicode-256color","capability":null,"entry":)"
       R"({"capability":"kcuu1","bytes":[27,91,65],"notation":"ESC [ A"},)"
       R"("why":"cursor_keys_application"})"},
      {"urxvt's Alt+Up", kRxvtType, "\x1b\x1b[A", 0,
       "terminfo: no key capability in rxvt-unicode-256color, which has no "
       "kUP3",
       R"({"term":"rxvt-unicode-256color","capability":null,"entry":)"
       R"({"capability":"kUP3","bytes":null,"notation":null},"why":null})"},
      {"xterm's Home, TERM naming urxvt", kRxvtTypeInXterm, "\x1b[H", 0,
       "terminfo: no key capability in rxvt-unicode-256color; its khome is "
       "ESC [ 7 ~, TERM names rxvt-unicode-256color, but the terminal that "
       "answered is XTerm(379), which sends this key otherwise",
       R"({"term":"rxvt-unicode-256color","capability":null,"entry":)"
       R"({"capability":"khome","bytes":[27,91,55,126],)"
       R"("notation":"ESC [ 7 ~"},"why":"another_terminal"})"},
      {"the Linux console's F1", kLinuxType, "\x1b[[A", 0,
       "terminfo: kf1 in linux",
       R"({"term":"linux","capability":"kf1","entry":)"
       R"({"capability":"kf1","bytes":[27,91,91,65],)"
       R"("notation":"ESC [ [ A"},"why":null})"},
      {"the Linux console's KP 5, Num Lock off: its entry's kb2, and no kbeg",
       kLinuxType, "\x1b[G", 0, "terminfo: kb2 in linux",
       R"({"term":"linux","capability":"kb2","entry":)"
       R"({"capability":"kbeg","bytes":null,"notation":null},"why":null})"},
      {"the Linux console's Up, its cursor keys in application mode",
       kLinuxType, "\x1bOA", 0,
       "terminfo: no key capability in linux; its kcuu1 is ESC [ A" +
           applicationMode,
       R"({"term":"linux","capability":null,"entry":)"
       R"({"capability":"kcuu1","bytes":[27,91,65],"notation":"ESC [ A"},)"
       R"("why":"cursor_keys_application"})"},
      {"Shift+Tab as CSI Z on the Linux console: its extended kcbt2",
       kLinuxType, "\x1b[Z", 9, "terminfo: kcbt2 in linux",
       R"({"term":"linux","capability":"kcbt2","entry":)"
       R"({"capability":"kcbt","bytes":[27,9],"notation":"ESC ^I"},)"
       R"("why":null})"},
      {"screen's Up", kScreenType, "\x1b[A", 0,
       "terminfo: no key capability in screen-256color; its kcuu1 is ESC O "
       "A" +
           transmitMode,
       R"({"term":"screen-256color","capability":null,"entry":)"
       R"({"capability":"kcuu1","bytes":[27,79,65],"notation":"ESC O A"},)"
       R"("why":"transmit_mode_off"})"},
      {"screen's Home", kScreenType, "\x1b[1~", 0,
       "terminfo: khome in screen-256color",
       R"({"term":"screen-256color","capability":"khome","entry":)"
       R"({"capability":"khome","bytes":[27,91,49,126],)"
       R"("notation":"ESC [ 1 ~"},"why":null})"},
      {"screen's Ctrl+Up", kScreenType, "\x1b[1;5A", 0,
       "terminfo: no key capability in screen-256color, which has no kUP5",
       R"({"term":"screen-256color","capability":null,"entry":)"
       R"({"capability":"kUP5","bytes":null,"notation":null},"why":null})"},
      {"tmux's Home, TERM naming xterm", kXtermTypeInTmux, "\x1b[1~", 0,
       "terminfo: no key capability in xterm-256color; its khome is ESC O H, "
       "tmux is in between (TMUX is set) and sends each key on in its own "
       "form, while TERM names xterm-256color, not tmux's own entry",
       R"({"term":"xterm-256color","capability":null,"entry":)"
       R"({"capability":"khome","bytes":[27,79,72],"notation":"ESC O H"},)"
       R"("why":"multiplexer"})"},
  };
  // A mismatch is an EXPECT, so one run over the table reports all the rows that differ.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same decimal text stands in the plain value line and in the JSON exit_status.
    const std::string value = std::to_string(c.value);
    {
      // The braces end this trace before the JSON session starts, so a failure there is not marked
      // as plain too.
      SCOPED_TRACE("plain");
      startUnder(c.under);
      typeAndEnd(c.bytes);
      EXPECT_TRUE(shown(afterTheValue(value, c.line))) << session_->output();
    }
    {
      SCOPED_TRACE("JSON");
      startUnder(c.under, {"--json"});
      typeAndEnd(c.bytes);
      // Holds the report's end to the JSON column, from the exit status to the closing brace.
      EXPECT_TRUE(shown(lastInJson(value, c.json))) << session_->output();
    }
  }
}

// Six environments, each with a plain and a JSON session. They use startWaiting with a setup of
// their own, since an Under can neither unset TERM nor pass --term.
TEST_F(KeysTerminfo, SaysWhichEntryItReadsOrWhyNoneAndGoesOnWithoutOne) {
  // The opening line on standard error, a terminal, and with --json an
  // object before the first report. With no entry, the values are as
  // before, and no report names a capability.
  struct Case {
    const char* name;
    // Changes TERM in the child. It is passed to both sessions of the case, so it must give the
    // same environment when run again.
    PtySession::ChildSetup setup;
    std::vector<std::string> arguments;
    std::string words;  // in the opening line
    // The check adds the line end itself, along with the start of the first report.
    std::string json;   // the object's, less its line end
    // Three checks hang on this: whether reports carry terminfo in JSON, whether they have a
    // terminfo line in plain, and whether the terminal was sent DA1.
    bool found;
  };
  // The rows with --term also set TERM to a type that is found, so falling back on TERM would
  // show: queue-demo-nosuch must stay not found, and linux must win over xterm-256color.
  const Case cases[] = {
      {"TERM not set",
       [] { unsetenv("TERM"); },
       {},
       "No terminfo entry, as TERM is not set; the reports name no key "
       "capability",
       R"({"terminfo":{"term":null,"found":false,"description":null,)"
       R"("why":"unset"}})",
       false},
      {"TERM empty",
       [] { setenv("TERM", "", 1); },
       {},
       "No terminfo entry, as TERM is empty; the reports name no key "
       "capability",
       R"({"terminfo":{"term":"","found":false,"description":null,)"
       R"("why":"empty"}})",
       false},
      {"TERM a type the database does not have",
       [] { setenv("TERM", "queue-demo-nosuch", 1); },
       {},
       "No terminfo entry for queue-demo-nosuch: the database has none of "
       "that type, or only a generic one (gn), which describes no terminal; "
       "the reports name no key capability",
       R"({"terminfo":{"term":"queue-demo-nosuch","found":false,)"
       R"("description":null,"why":"not_found"}})",
       false},
      {"--term a type the database does not have, over TERM's",
       [] { setenv("TERM", "xterm-256color", 1); },
       {"--term", "queue-demo-nosuch"},
       "No terminfo entry for queue-demo-nosuch: the database has none of "
       "that type, or only a generic one (gn), which describes no terminal; "
       "the reports name no key capability",
       R"({"terminfo":{"term":"queue-demo-nosuch","found":false,)"
       R"("description":null,"why":"not_found"}})",
       false},
      {"TERM xterm-256color",
       [] { setenv("TERM", "xterm-256color", 1); },
       {},
       "Terminfo: xterm-256color",
       R"({"terminfo":{"term":"xterm-256color","found":true,)"
       R"("description":"xterm with 256 colors","why":null}})",
       true},
      {"--term linux, over TERM's",
       [] { setenv("TERM", "xterm-256color", 1); },
       {"--term", "linux"},
       "Terminfo: linux",
       R"({"terminfo":{"term":"linux","found":true,)"
       R"("description":"Linux console","why":null}})",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One choice of far side serves both starts below.
    play(kXterm);
    for (const bool json : {false, true}) {
      SCOPED_TRACE(json ? "JSON" : "plain");
      // A copy, so that --json is added for this session and not to the case itself.
      std::vector<std::string> arguments = c.arguments;
      if (json) {
        arguments.emplace_back("--json");
      }
      startWaiting(arguments, c.setup);
      // Up serves as the probe key: it has a capability in both entries that are found here, and
      // its value is 0 with an entry or without.
      session_->type("\x1b[A\x04");
      const std::optional<int> status = session_->waitForExit(deadlineIn());
      ASSERT_TRUE(status.has_value()) << session_->output();
      expectExitStatus(*status, 0);
      const std::string& output = session_->output();
      // Sought anywhere rather than at the start, since with an entry the queries come before the
      // opening line. It is expected with --json too, as it goes to standard error.
      EXPECT_NE(output.find(hint("legacy", "", c.words)), std::string::npos)
          << output;
      if (json) {
        // The opening line, the object and the first report's key are one string here, so nothing
        // may come between them.
        EXPECT_NE(output.find(hint("legacy", "", c.words) +
                              onScreen(c.json + "\n{\"key\":\"Up\"")),
                  std::string::npos)
            << output;
        // Compares two truths: with an entry no report may have a null terminfo, Ctrl+D's
        // included, and without one at least one must. The opening object cannot match by mistake,
        // as its "terminfo" is followed by a brace.
        EXPECT_EQ(output.find(R"("terminfo":null)") == std::string::npos,
                  c.found)
            << output;
      } else {
        EXPECT_NE(output.find("value 0: echo $? shows 0"), std::string::npos);
        // The two leading spaces and the small t keep this to the reports' lines; the opening line
        // has "Terminfo: " with a capital.
        EXPECT_EQ(output.find("  terminfo: ") != std::string::npos, c.found)
            << output;
      }
      // No entry, no name to ask for: nothing goes to the terminal.
      EXPECT_EQ(output.find(kDa) != std::string::npos, c.found) << output;
    }
  }
}

// The first part checks the exact bytes that come before the opening line. The second answers the
// queries by hand, to put a typed key in front of an answer.
TEST_F(KeysTerminfo, AsksTheTerminalsNameAfterDa1WhereThereIsAnEntry) {
  // DA1 alone, then the name with DA1 again, where the terminal reads
  // queries; DA1 alone from the Linux console, and from any terminal where
  // TERM is linux. The keys typed meanwhile are reported first.
  struct Case {
    const char* name;
    const Under& under;
    std::string written;  // before the opening line
  };
  // Differs from kXtermType in TERM alone, so the missing name query can come only from the type
  // and not from what the far side answers.
  const Under linuxInXterm{"linux", kXterm};
  const Case cases[] = {
      {"xterm", kXtermType, kDa + kName + kDa},
      {"the Linux console", kLinuxType, kDa},
      {"TERM linux, whatever answers", linuxInXterm, kDa},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startUnder(c.under);
    // No key besides Ctrl+D, and it is typed after the wait for the opening line, so it cannot
    // disturb the queries checked here.
    typeAndEnd("");
    const std::string words = std::string("Terminfo: ") + c.under.term;
    // rfind with position 0 matches at the start alone, so a further query before the opening
    // line, or one in another order, fails the check.
    EXPECT_EQ(
        session_->output().rfind(c.written + hint("legacy", "", words), 0), 0U)
        << session_->output();
  }

  // An x typed before DA1's answer, in xterm.
  start({"--json"}, [] { setenv("TERM", "xterm-256color", 1); });
  // Played by hand in place of play(), because the answer has to be changed on its way. The
  // inspector is started without waiting for it, as it gets no answer until answerWith is set.
  PlayedTerminal xterm(kXterm, {});
  bool typed = false;
  // Both locals are captured by reference, since the terminal keeps its state and `typed` its
  // truth from one call to the next; they must stay alive while the session is read.
  session_->answerWith([&xterm, &typed](std::string_view output) {
    const std::string answer = xterm.take(output);
    // True once, at the first answer that is not empty: answers "", A, B go out as "", xA, B. The
    // x thus lies in the input before DA1's answer, while the inspector is still waiting for it.
    const bool first = !typed && !answer.empty();
    typed = typed || first;
    return first ? "x" + answer : answer;
  });
  // 120 is the code of x. Waiting for its report before typing Ctrl+D shows that a key read among
  // the answers is kept and reported without further input.
  ASSERT_TRUE(session_->readUntil(R"("bytes":[120])", deadlineIn()))
      << session_->output();
  session_->type("\x04");
  ASSERT_TRUE(session_->waitForExit(deadlineIn()).has_value());
  // The x's report was found above, so its place is real. A missing object would give npos, the
  // largest value, and fail here as well.
  EXPECT_LT(session_->output().find(R"({"terminfo":{)"),
            session_->output().find(R"("bytes":[120])"));
}

// The same bytes that the first row of the big table finds unnamed in the ncurses-base entry are
// named here. That difference is the proof that the entry was read from where TERMINFO points.
TEST_F(KeysTerminfo, ReadsTheEntryWhereTerminfoPointsAsAProgramWould) {
  // The tests' own xterm-256color, found first where TERMINFO points, has
  // Up as ESC [ A: there xterm's Up is its kcuu1.
  const std::string own = QUEUE_DEMO_TEST_TERMINFO;
  // The path is set when the tests are built, so this skip depends on the build and not on the
  // machine's terminfo database.
  if (own.empty()) {
    GTEST_SKIP() << "no tic to compile the tests' own entries";
  }
  play(kXterm);
  // An Under has no place for TERMINFO, so the setup is written out: TERM picks the entry's name,
  // TERMINFO where it is looked for first.
  startWaiting({}, [own] {
    setenv("TERM", "xterm-256color", 1);
    setenv("TERMINFO", own.c_str(), 1);
  });
  typeAndEnd("\x1b[A");
  EXPECT_TRUE(
      shown("  value 0: echo $? shows 0\n"
            "  terminfo: kcuu1 in xterm-256color\n"))
      << session_->output();
}

// Five keys are typed before Ctrl+D. The second F5 is dropped as a repeat and a has no place in
// terminfo, which leaves F5, Up and Ctrl+Alt+Shift+Up, one of them named: hence "1 of 3". Ctrl+D
// itself is not counted either.
TEST_F(KeysTerminfo, SumsUpTheKeysAfterCtrlDPlainOrInJsonLast) {
  // A key of each kind: named, in another form, with no form in the entry,
  // none of terminfo's (a, left out), and a key again (kept once).
  const std::string keys =
      "\x1b[15~\x1b[A\x1b[1;8A"
      "a\x1b[15~";
  {
    SCOPED_TRACE("plain");
    startUnder(kXtermType);
    typeAndEnd(keys);
    const std::string output = session_->output();
    // Begins with the last line of Ctrl+D's report, so the summary has to follow that report
    // directly.
    const std::string summary = onScreen(
        "  Ctrl+D: the end\n"
        "terminfo summary for xterm-256color: 1 of 3 keys named\n"
        "  F5: kf5\n"
        "  Up: ESC [ A, where the entry's kcuu1 is ESC O A (the keypad's "
        "transmit mode is off)\n"
        "  Ctrl+Alt+Shift+Up: ESC [ 1 ; 8 A, and the entry has no kUP8\n"
        "A program that looks keys up in xterm-256color's entry knows F5, and "
        "Up once it has written smkx, as ncurses does in keypad mode; "
        "Ctrl+Alt+Shift+Up it does not know, and takes its bytes for "
        "characters or other keys.\n");
    // Without this, a shorter output would make the subtraction below wrap round, and substr would
    // throw instead of giving a readable failure.
    ASSERT_GE(output.size(), summary.size());
    // Compared with the tail of the output, so anything written after the summary fails too.
    EXPECT_EQ(output.substr(output.size() - summary.size()), summary);
  }
  {
    SCOPED_TRACE("JSON");
    startUnder(kXtermType, {"--json"});
    typeAndEnd(keys);
    const std::string output = session_->output();
    // One object on one line. Its keys carry the same capability, entry and why as their reports
    // do, sorted into named and not_named, and within a list they keep the order in which they
    // were first typed.
    const std::string summary = onScreen(
        R"({"summary":{"term":"xterm-256color","named":[{"key":"F5",)"
        R"("bytes":[27,91,49,53,126],"notation":"ESC [ 1 5 ~",)"
        R"("capability":"kf5","entry":{"capability":"kf5",)"
        R"("bytes":[27,91,49,53,126],"notation":"ESC [ 1 5 ~"},"why":null}],)"
        R"("not_named":[{"key":"Up","bytes":[27,91,65],"notation":"ESC [ A",)"
        R"("capability":null,"entry":{"capability":"kcuu1",)"
        R"("bytes":[27,79,65],"notation":"ESC O A"},)"
        R"("why":"transmit_mode_off"},{"key":"Ctrl+Alt+Shift+Up",)"
        R"("bytes":[27,91,49,59,56,65],"notation":"ESC [ 1 ; 8 A",)"
        R"("capability":null,"entry":{"capability":"kUP8","bytes":null,)"
        R"("notation":null},"why":null}]}})"
        "\n");
    ASSERT_GE(output.size(), summary.size());
    EXPECT_EQ(output.substr(output.size() - summary.size()), summary);
  }
}

// Ctrl+D comes in kitty's encoding here and not as the byte 04, so the test types its own bytes
// instead of using typeAndEnd.
TEST_F(KeysTerminfo, LeavesWhatCameAfterCtrlDOutOfTheSummary) {
  // Under kitty's protocol, the reports of what comes after Ctrl+D, F5
  // here, come before the summary, which has Ctrl+Up alone; the protocol's
  // undo comes last.
  play(kKitty);
  startWaiting({"--protocol", "kitty=31", "--json"},
               [] { setenv("TERM", "xterm-256color", 1); });
  // Ctrl+Up, then Ctrl+D as d's code 100 with modifier 5 (1 plus 4 for Ctrl), then F5. All go in
  // one write, so that F5 is already waiting when the inspector looks for what came after the end.
  session_->type("\x1b[1;5A\x1b[100;5u\x1b[15~");
  const std::optional<int> status = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(status.has_value()) << session_->output();
  expectExitStatus(*status, 0);
  const std::string& output = session_->output();
  // A key in the summary starts with the same text. Were F5 listed there and not reported before,
  // its place would be after the summary's, and the comparison below would fail.
  const std::size_t f5 = output.find(R"({"key":"F5")");
  const std::size_t summary = output.find(R"({"summary":)");
  EXPECT_NE(f5, std::string::npos) << output;
  EXPECT_LT(f5, summary) << output;
  // Compared up to the end of the output: F5 must be missing from the lists, and the undo must be
  // the last thing sent.
  EXPECT_EQ(output.substr(summary),
            onScreen(R"({"summary":{"term":"xterm-256color","named":[)"
                     R"({"key":"Ctrl+Up","bytes":[27,91,49,59,53,65],)"
                     R"("notation":"ESC [ 1 ; 5 A","capability":"kUP5",)"
                     R"("entry":{"capability":"kUP5",)"
                     R"("bytes":[27,91,49,59,53,65],)"
                     R"("notation":"ESC [ 1 ; 5 A"},"why":null}],)"
                     R"("not_named":[]}})"
                     "\n") +
                "\x1b[<u");
}

// The limit is the exact length of Ctrl+D's report, so that report still fits and the first byte
// after it does not. A change in the report's wording must be made in `report` too, or the limit
// falls in another place.
TEST_F(KeysTerminfo, EndsWithAFailureWhereTheSummaryCannotBeWritten) {
  // Standard output a file that may grow no further than Ctrl+D's report:
  // the summary's write fails (EFBIG, SIGXFSZ ignored), which is said.
  const std::string report =
      "Ctrl+d: 04  ^D\n"
      "  First: 04 is ASCII: the key is that byte\n"
      "  value 4: echo $? shows 4\n"
      "  Ctrl+D: the end\n";
  // An array and not a pointer to a literal, as mkstemp writes the name it chose over the X's;
  // unlink needs that name at the end.
  char path[] = "/tmp/queue-demo-keys-summary-XXXXXX";
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  play(kLinuxConsole);
  const rlim_t limit = report.size();
  // The wait for the opening line still works with standard output in a file, as that line goes to
  // standard error, the terminal. The file size limit does not touch writes to a terminal.
  startWaiting({}, [file, limit] {
    setenv("TERM", "linux", 1);
    dup2(file, STDOUT_FILENO);
    close(file);
    // An ignored signal stays ignored across exec. With the default action, SIGXFSZ would kill the
    // inspector at the write, and there would be no error for it to report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit size{limit, limit};
    setrlimit(RLIMIT_FSIZE, &size);
  });
  session_->type("\x04");
  const std::optional<int> status = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(status.has_value()) << session_->output();
  // The keys were read and the session ended as asked; the failed write alone turns the exit
  // status to 1.
  expectExitStatus(*status, 1);
  EXPECT_TRUE(shown("queue-demo-keys: standard output: File too large\n"))
      << session_->output();
  expectModeAsAtStart();
  // One byte longer than the report, so that a file which had grown past it would show as
  // different.
  std::string written(report.size() + 1, '\0');
  // Read at offset 0 by pread, because this descriptor shares its file offset with the child's
  // standard output, which left it at the end: a plain read would find nothing.
  const ssize_t size = pread(file, written.data(), written.size(), 0);
  // A failed read gives -1, taken as length 0, and so an empty text that does not match.
  EXPECT_EQ(written.substr(0, size > 0 ? size : 0), report);
  close(file);
  unlink(path);
}

TEST_F(KeysTerminfo, EndsWithAFailureWhereTheTerminalGoesAwayAskedItsName) {
  // Each read of the terminal fails, from the first, that of DA1's answer
  // in the round that asks the name: the session ends there, before its
  // opening line and its first object.
  play(kXterm);
  // Started without the wait for the opening line, which must not come here.
  start({"--json"}, [] {
    setenv("TERM", "xterm-256color", 1);
    injectFault("read:EIO@1+");
  });
  const std::optional<int> status = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(status.has_value()) << session_->output();
  expectExitStatus(*status, 1);
  const std::string& output = session_->output();
  // DA1 was written before the first read failed, so the failure met is that of waiting for an
  // answer and not of asking.
  EXPECT_EQ(output.rfind(kDa, 0), 0U) << output;
  EXPECT_TRUE(shown("queue-demo-keys: the terminal went away\n")) << output;
  // Words of the opening line. Their absence, with that of the object below, shows that the
  // session ended before it began to take keys.
  EXPECT_EQ(output.find("press keys"), std::string::npos) << output;
  EXPECT_EQ(output.find(R"({"terminfo":)"), std::string::npos) << output;
  expectModeAsAtStart();
}

// The last field tells whether the type fits the terminal that answered: false where they agree,
// true where they do not, and null where no name was answered, as nothing can then be compared.
TEST_F(KeysTerminfo, ProbeGivesTheEntryBesideTheTerminalsName) {
  struct Case {
    const Under& under;
    // Holds the terminal's line and the entry's line together, so the second has to follow the
    // first directly. It also names the case in a failure's trace.
    std::string line;                    // after the terminal's name
    std::string json;                    // "terminfo", after "terminal"
    std::vector<std::string> arguments;  // before --probe
  };
  // The raw strings have the delimiter j because XTerm(379) is followed by a quote in JSON: a
  // plain raw string would end at that bracket and quote.
  const Case cases[] = {
      {kXtermType,
       "terminal: XTerm(379)\nterminfo: xterm-256color\n",
       R"j("terminal":"XTerm(379)","terminfo":{"term":"xterm-256color",)j"
       R"j("found":true,"description":"xterm with 256 colors","why":null,)j"
       R"j("another_terminal":false},)j",
       {}},
      {kRxvtTypeInXterm,
       "terminal: XTerm(379)\nterminfo: rxvt-unicode-256color, a type that "
       "names another terminal than XTerm(379)\n",
       R"j("terminal":"XTerm(379)","terminfo":)j"
       R"j({"term":"rxvt-unicode-256color","found":true,)j"
       R"j("description":"rxvt-unicode terminal with 256 colors )j"
       R"j((X Window System)","why":null,"another_terminal":true},)j",
       {}},
      {kRxvtType,
       "terminal: not answered\nterminfo: rxvt-unicode-256color\n",
       R"j("terminal":null,"terminfo":{"term":"rxvt-unicode-256color",)j"
       R"j("found":true,"description":"rxvt-unicode terminal with 256 )j"
       R"j(colors (X Window System)","why":null,"another_terminal":null},)j",
       {}},
      {kXtermType,
       "terminal: XTerm(379)\nterminfo: linux, a type that names another "
       "terminal than XTerm(379)\n",
       R"j("terminal":"XTerm(379)","terminfo":{"term":"linux",)j"
       R"j("found":true,"description":"Linux console","why":null,)j"
       R"j("another_terminal":true},)j",
       {"--term", "linux"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    for (const bool json : {false, true}) {
      play(c.under.played);
      std::vector<std::string> arguments = c.arguments;
      arguments.emplace_back("--probe");
      if (json) {
        arguments.emplace_back("--json");
      }
      // Copied for the setup, which needs TERM alone: none of these cases has a multiplexer.
      const std::string term = c.under.term;
      // Nothing is typed: with --probe the inspector asks, prints and ends by itself, so the wait
      // is for its exit and not for its being ready for keys.
      start(arguments, [term] { setenv("TERM", term.c_str(), 1); });
      const std::optional<int> status = session_->waitForExit(deadlineIn());
      ASSERT_TRUE(status.has_value()) << session_->output();
      expectExitStatus(*status, 0);
      EXPECT_TRUE(json ? shown(c.json) : shown(c.line)) << session_->output();
    }
  }
}

// Started in the background by a shell with job control (job_shell.h), a
// legacy session with an entry stops itself by SIGTTIN, as its read would,
// before it asks the terminal its name, and asks it once in the
// foreground.
class KeysJobTerminfo : public KeysTerminfo {};

// Goes through a stop and a continue: the job stops in the background with nothing asked, and the
// checks after fg start from the length the output had at that stop.
TEST_F(KeysJobTerminfo, AsksTheNameOnlyFromTheForeground) {
  ShellLine shell;
  ShellOptions options{};
  options.background = true;
  options.putsItsModeOnStops = true;
  options.command = keysCommand();
  play(kXterm);
  const PtySession::ChildSetup theShell = shell.shell(options);
  // TERM is set before the shell's own setup runs, so that the shell has it and the job inherits
  // it.
  start({}, [theShell] {
    setenv("TERM", "xterm-256color", 1);
    theShell();
  });
  // Waited for first, as the reports after it are about this job. Its pid is not needed here,
  // since the job stops itself.
  shell.jobStarted();
  shell.expectReport(ShellLine::signalReport("stopped", SIGTTIN));
  // Taken once the stop is reported, when the inspector can write nothing more until it is
  // continued; what comes after this length was sent in the foreground.
  const std::size_t stopped = session_->output().size();
  // Every query starts with an Escape, so none in the output means that nothing was asked in the
  // background.
  EXPECT_EQ(session_->output().find('\x1b'), std::string::npos)
      << session_->output();
  shell.tell("fg");
  ASSERT_TRUE(readUntilTheHint()) << session_->output();
  // The three queries must come first after the stop, in this order and from the beginning: no
  // part of the round may have been asked before.
  EXPECT_EQ(session_->output().substr(stopped).rfind(kDa + kName + kDa, 0), 0U)
      << session_->output();
  // The stop put the shell's mode on the terminal, so the test waits for the inspector's own mode
  // before it types.
  ASSERT_TRUE(session_->waitForKeyMode(deadlineIn()));
  session_->type("\x1b[1;5A\x04");
  // The job's end is reported first, and the shell ends after it; once the shell is gone, all that
  // the job wrote can be checked.
  shell.expectReport("exited 0");
  const std::optional<int> shellEnded = session_->waitForExit(deadlineIn());
  ASSERT_TRUE(shellEnded.has_value()) << "the shell did not end";
  EXPECT_TRUE(shown("  terminfo: kUP5 in xterm-256color\n"))
      << session_->output();
  expectModeAsAtStart();
}

}  // namespace
