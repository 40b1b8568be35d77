// The words and JSON of what an entry makes of a key.

#include "finding_words.h"

#include "keys/notation.h"
#include "keys/report.h"

namespace keys::terminfo {

namespace {

// Turns a Finding into a line of the plain report and into JSON fields. A table keyed by Reason
// supplies the code and the brief phrase, while reasonWords builds the long explanation from what
// Difference::cited holds. findingWords and findingFields both go by which of the finding's
// optional members are set, but the line stops at the capability when the bytes are one, where the
// JSON gives the key's own entry as well. findingJson only puts the term and braces around
// findingFields.
struct ReasonRow {
  Reason why;
  const char* code;
  const char* brief;
};

// Keep kNone first: rowOf falls back on row 0 for a Reason that has no row, which yields empty
// strings and not null. A new Reason needs a row here and a case in reasonWords.
constexpr ReasonRow kReasons[] = {
    {Reason::kNone, "", ""},
    {Reason::kProtocol, "protocol", "a keyboard protocol's encoding"},
    {Reason::kTransmitModeOff, "transmit_mode_off",
     "the keypad's transmit mode is off"},
    {Reason::kCursorKeysNormal, "cursor_keys_normal",
     "the cursor keys are in normal mode"},
    {Reason::kCursorKeysApplication, "cursor_keys_application",
     "the cursor keys are in application mode"},
    {Reason::kAltSentAsEscape, "alt_sent_as_escape",
     "Alt sent as an Escape before the key"},
    {Reason::kAltAsEscapeInEntry, "alt_as_escape_in_entry",
     "Alt sent in the sequence's modifiers"},
    {Reason::kMultiplexer, "multiplexer", "a multiplexer in between"},
    {Reason::kAnotherTerminal, "another_terminal",
     "TERM names another terminal"},
    {Reason::kUnexplained, "unexplained", "for no reason seen"},
};

// The row returned is in the constant table, so the pointers that reasonCode and reasonInBrief
// hand out stay valid for the whole run.
const ReasonRow& rowOf(Reason why) {
  for (const ReasonRow& row : kReasons) {
    if (row.why == why) {
      return row;
    }
  }
  return kReasons[0];
}

std::string optionalJson(const std::optional<std::string>& text) {
  return text ? jsonString(*text) : "null";
}

}  // namespace

const char* reasonCode(Reason why) { return rowOf(why).code; }

const char* reasonInBrief(Reason why) { return rowOf(why).brief; }

// What `cited` holds depends on the reason: a protocol's name, the string of smkx or rmkx, a
// multiplexer's name or the answering terminal's. The protocol case and both cursor key cases
// accept an empty one and word themselves without it. The text follows a comma in findingWords, so
// it has no full stop.
std::string reasonWords(const Difference& difference, const std::string& term) {
  // The escape notation is for the cases that cite smkx or rmkx, which are control sequences;
  // those that cite a name use difference.cited as it is.
  const std::string cited = notationOf(difference.cited);
  const std::string legacy = "; terminfo gives only the keys' legacy forms";
  switch (difference.why) {
    case Reason::kNone:
      return "";
    case Reason::kProtocol:
      return difference.cited.empty()
                 ? "the key came in a keyboard protocol's encoding, which the "
                   "terminal uses for it unasked or a program asked for and "
                   "left on" +
                       legacy
                 : "the key came in the encoding that --protocol " +
                       difference.cited + " asked for" + legacy;
    case Reason::kTransmitModeOff:
      return "the form of the keypad's transmit mode, which smkx (" + cited +
             ") switches on: a program that reads terminfo writes smkx "
             "first, and this session did not";
    case Reason::kCursorKeysNormal:
      return "the form of the cursor keys' application mode, which " +
             (difference.cited.empty()
                  ? std::string("the entry has no smkx to switch on")
                  : "the entry's smkx (" + cited + ") does not switch on") +
             "; the terminal's cursor keys are in normal mode";
    case Reason::kCursorKeysApplication:
      return "the form of the cursor keys' normal mode; the terminal's are in "
             "application mode, as a program left them" +
             (difference.cited.empty()
                  ? std::string()
                  : ", and rmkx (" + cited + ") puts them back");
    case Reason::kAltSentAsEscape:
      return "the terminal sent Alt as an Escape before the key, where the "
             "entry gives it in the sequence's modifiers";
    case Reason::kAltAsEscapeInEntry:
      return "the entry gives Alt as an Escape before the key, where the "
             "terminal sent it in the sequence's modifiers";
    // Any name but tmux is given STY as its variable. With tmux and TERM=xterm-256color, should
    // the two count as different terminals, the text ends "while TERM names xterm-256color, not
    // tmux's own entry"; otherwise it says that the entry lacks this form of the key.
    case Reason::kMultiplexer: {
      const std::string variable = difference.cited == "tmux" ? "TMUX" : "STY";
      const std::string between = difference.cited + " is in between (" +
                                  variable +
                                  " is set) and sends each key on in its own "
                                  "form, ";
      return namesAnotherTerminal(term, difference.cited)
                 ? between + "while TERM names " + term + ", not " +
                       difference.cited + "'s own entry"
                 : between + "which its entry does not give for this key";
    }
    case Reason::kAnotherTerminal:
      return "TERM names " + term + ", but the terminal that answered is " +
             difference.cited + ", which sends this key otherwise";
    case Reason::kUnexplained:
      return "the terminal sends this key otherwise, for no reason the "
             "inspector can see: TERM may name another terminal than this "
             "one";
  }
  // Reached only by a value that no case lists. As the switch has no default, a compiler's switch
  // warning can point out an enumerator left without a case.
  return "";
}

// The order of the tests matters: each one makes the dereferences after it valid. A matched
// capability ends the line even when it belongs to another key, and the line does not tell the two
// apart.
std::string findingWords(const Finding& finding) {
  const std::string in = " in " + finding.term;
  if (finding.capability) {
    return "terminfo: " + *finding.capability + in;
  }
  if (!finding.keyCapability) {
    return "";
  }
  // With no string in the entry there is nothing to differ from, so no reason is worded.
  if (!finding.keyString) {
    return "terminfo: no key capability" + in + ", which has no " +
           *finding.keyCapability;
  }
  return "terminfo: no key capability" + in + "; its " +
         *finding.keyCapability + " is " + notationOf(*finding.keyString) +
         ", " + reasonWords(finding.difference, finding.term);
}

std::string findingJson(const Finding& finding) {
  return "{\"term\":" + jsonString(finding.term) + "," +
         findingFields(finding) + "}";
}

// A capability that the entry lacks still gives an object, such as
// {"capability":"kUP5","bytes":null,"notation":null}; a bare null means that terminfo has no name
// for the key. The callers add the braces and the comma before the first field.
std::string findingFields(const Finding& finding) {
  std::string entry = "null";
  if (finding.keyCapability) {
    const std::optional<std::string>& string = finding.keyString;
    entry =
        "{\"capability\":" + jsonString(*finding.keyCapability) +
        ",\"bytes\":" + (string ? bytesJson(*string) : "null") +
        ",\"notation\":" + (string ? jsonString(notationOf(*string)) : "null") +
        "}";
  }
  // kNone's code in the table is an empty string, so it is turned into null here.
  const Reason why = finding.difference.why;
  return "\"capability\":" + optionalJson(finding.capability) +
         ",\"entry\":" + entry + ",\"why\":" +
         (why == Reason::kNone ? "null" : jsonString(reasonCode(why)));
}

}  // namespace keys::terminfo
