// The terminal's answers to the inspector's queries, read and put in words.

#include "probe.h"

#include <cstddef>

#include "keys/notation.h"
#include "keys/report.h"

namespace keys {

namespace {

// Builds the bytes of keyboard queries, reads what the terminal sends back, and words the result
// as a plain report or one line of JSON. Each byte read goes through ProbeReader::take, a state
// machine that gathers a sequence in pending_ from its ESC on. A finished sequence goes to
// recogniseCsi or recogniseDcs, which store its value in answers_ or hand its bytes to setAside.
// Only DA1's answer sets roundAnswered_, and queriesWritten clears it, so a caller marks each
// further round before reading its answers. furtherQueries judges whether more may be asked, and
// probeReport words the outcome by that verdict.
constexpr unsigned char kEsc = 0x1b;

// The longest answer taken: past that, what was read is no answer. A CSI
// answer is a few numbers; a terminal's name and version, a short text.
constexpr std::size_t kLongestCsi = 64;
constexpr std::size_t kLongestDcs = 256;

// `text` as a number written in decimal digits alone, of up to nine digits
// so that it cannot overflow; none for anything else.
std::optional<int> numberIn(std::string_view text) {
  // An empty text is refused rather than read as 0, so CSI ? u with no flags is no answer. Nine
  // nines, 999999999, still fit a 32-bit int; ten digits might not.
  if (text.empty() || text.size() > 9) {
    return std::nullopt;
  }
  int number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    number = number * 10 + (c - '0');
  }
  return number;
}

// Whether `text` begins with `head`, and what follows it.
std::optional<std::string_view> after(std::string_view text,
                                      std::string_view head) {
  // substr clips at the end of a shorter text instead of throwing, so a text shorter than `head`
  // just compares unequal.
  if (text.substr(0, head.size()) != head) {
    return std::nullopt;
  }
  return text.substr(head.size());
}

// DECRQM's answer for the mode that `head` asks about (CSI ? mode ; Ps $ y,
// here `inner` less its ESC [ and y): whether it is one, and what its Ps
// says: 1 or 3 set, 2 or 4 reset, 0 not known to the terminal.
struct ModeAnswer {
  bool answer = false;
  // Means something only where `answer` is true; none then says that the reply was to this query
  // but gave neither set nor reset.
  std::optional<bool> set;
};
ModeAnswer modeAnswer(std::string_view inner, std::string_view head) {
  const std::optional<std::string_view> rest = after(inner, head);
  // The empty test must come before back(), which is undefined on an empty view.
  if (!rest || rest->empty() || rest->back() != '$') {
    return {};
  }
  // For CSI ? 1 ; 2 $ y and the head "?1;", `rest` is "2$" and Ps is 2, which gives {true, false}:
  // answered, and reset.
  const std::optional<int> ps = numberIn(rest->substr(0, rest->size() - 1));
  if (!ps) {
    return {};
  }
  if (*ps == 1 || *ps == 3) {
    return {true, true};
  }
  if (*ps == 2 || *ps == 4) {
    return {true, false};
  }
  return {true, std::nullopt};
}

}  // namespace

std::string deviceAttributesQuery() { return "\x1b[c"; }

std::string nameQuery() { return "\x1b[>0q"; }

std::string kittyFlagsQuery() { return "\x1b[?u"; }

std::string modifyOtherKeysQuery() { return "\x1b[?4m"; }

std::string keypadQuery() { return "\x1b[?66$p"; }

// A query added here must go before deviceAttributesQuery(), or ended() would turn true while its
// answer is still to come.
std::string probeQueries() {
  return kittyFlagsQuery() + modifyOtherKeysQuery() +
         "\x1b[?1$p" +  // the cursor keys' mode
         keypadQuery() + nameQuery() + deviceAttributesQuery();
}

void ProbeReader::take(unsigned char byte) {
  switch (state_) {
    case kGround:
      if (byte == kEsc) {
        pending_.assign(1, static_cast<char>(byte));
        state_ = kEscape;
      } else {
        answers_.other.push_back(byte);
      }
      return;
    case kEscape:
      // After ESC ESC, the first ESC is set aside and the second begins a sequence of its own.
      if (byte == '[' || byte == 'P') {
        pending_ += static_cast<char>(byte);
        state_ = byte == '[' ? kCsi : kDcs;
        return;
      }
      break;
    case kCsi:
      // The size is tested before the byte is added, so pending_ grows to 64 bytes here and a
      // final byte may still make it 65. One more parameter byte instead sets all 64 aside.
      if (byte >= 0x20 && byte <= 0x3f && pending_.size() < kLongestCsi) {
        pending_ += static_cast<char>(byte);
        return;
      }
      if (byte >= 0x40 && byte <= 0x7e) {
        pending_ += static_cast<char>(byte);
        recogniseCsi();
        return;
      }
      break;
    case kDcs:
      // Any byte is taken as text, control codes too, until an ESC. Past the limit the state falls
      // back to kGround, so the rest of an overlong text goes to answers_.other byte by byte.
      if (pending_.size() < kLongestDcs) {
        pending_ += static_cast<char>(byte);
        state_ = byte == kEsc ? kDcsEscape : kDcs;
        return;
      }
      break;
    case kDcsEscape:
      if (byte == '\\') {
        pending_ += static_cast<char>(byte);
        recogniseDcs();
        return;
      }
      // The ESC began something else: what came before it is no answer.
      pending_.pop_back();
      setAside();
      // setAside has put the state back to kGround, so this ESC leads to kEscape and `byte` is
      // judged there: ESC [ within a text begins a CSI sequence.
      take(kEsc);
      take(byte);
      return;
  }
  // No answer goes on so: what was begun is set aside, and the byte is
  // read anew, as it may begin an answer itself.
  setAside();
  // This goes one call deep at most, as the state is now kGround, whose case takes whatever byte
  // it gets.
  take(byte);
}

void ProbeReader::take(std::string_view bytes) {
  for (const char c : bytes) {
    take(static_cast<unsigned char>(c));
  }
}

// Returns a copy: the reader keeps its answers and its round, so bytes taken later add to the same
// ones.
ProbeAnswers ProbeReader::finish() {
  setAside();
  answers_.ended = roundAnswered_;
  return answers_;
}

// Runs before the next byte is read, which keeps answers_.other in the order of arrival. With
// nothing pending it only resets the state.
void ProbeReader::setAside() {
  answers_.other.insert(answers_.other.end(), pending_.begin(), pending_.end());
  pending_.clear();
  state_ = kGround;
}

// take calls this once the final byte is in pending_, so there are at least three bytes and `body`
// is never empty. The final byte picks the kind of answer and the prefix tells it from a key: ESC
// [ ? 5 u gives flags 5, while ESC [ 97 u has no '?' and is set aside.
void ProbeReader::recogniseCsi() {
  // What follows ESC [, its final byte with it.
  const std::string_view body = std::string_view(pending_).substr(2);
  const std::string_view inner = body.substr(0, body.size() - 1);
  const char final = body.back();
  bool answer = false;
  if (final == 'u') {
    if (const auto flags = after(inner, "?")) {
      const std::optional<int> value = numberIn(*flags);
      answer = value.has_value();
      // A value that is no number leaves the one from an earlier answer standing.
      answers_.kittyFlags = answer ? value : answers_.kittyFlags;
    }
  } else if (final == 'm') {
    // xterm leaves a level of 0 out of its answer: CSI > 4 m.
    if (inner == ">4") {
      answers_.modifyOtherKeys = 0;
      answer = true;
    } else if (const auto level = after(inner, ">4;")) {
      const std::optional<int> value = numberIn(*level);
      answer = value.has_value();
      answers_.modifyOtherKeys = answer ? value : answers_.modifyOtherKeys;
    }
  } else if (final == 'y') {
    // The ';' in the head keeps mode 1 apart from longer numbers such as 12. A Ps of 0 is still an
    // answer: it clears the mode that an earlier reply gave, and its bytes do not go to
    // answers_.other.
    if (const ModeAnswer cursor = modeAnswer(inner, "?1;"); cursor.answer) {
      answers_.cursorKeys =
          cursor.set ? std::optional(*cursor.set ? CursorKeys::kApplication
                                                 : CursorKeys::kNormal)
                     : std::nullopt;
      answer = true;
    } else if (const ModeAnswer keypad = modeAnswer(inner, "?66;");
               keypad.answer) {
      answers_.keypad = keypad.set
                            ? std::optional(*keypad.set ? Keypad::kApplication
                                                        : Keypad::kNumeric)
                            : std::nullopt;
      answer = true;
    }
  } else if (final == 'c') {
    if (const auto attributes = after(inner, "?")) {
      answer = attributes->find_first_not_of("0123456789;") ==
               std::string_view::npos;
      if (answer) {
        // Copied, as the view points into pending_, which is cleared below.
        answers_.deviceAttributes = std::string(*attributes);
        roundAnswered_ = true;
      }
    }
  }
  if (answer) {
    pending_.clear();
    state_ = kGround;
  } else {
    setAside();
  }
}

void ProbeReader::recogniseDcs() {
  // What lies between ESC P and ESC \.
  const std::string_view body =
      std::string_view(pending_).substr(2, pending_.size() - 4);
  if (const auto text = after(body, ">|")) {
    answers_.terminal = std::string(*text);
    pending_.clear();
    state_ = kGround;
  } else {
    setAside();
  }
}

ProbeAnswers readProbeAnswers(std::string_view bytes) {
  ProbeReader reader;
  reader.take(bytes);
  return reader.finish();
}

FurtherQueries furtherQueries(const std::optional<std::string>& attributes,
                              std::string_view term) {
  // TERM is tested first, so "linux" gives kLinuxByName whatever DA1 answered, or if it did not.
  if (term == "linux") {
    return FurtherQueries::kLinuxByName;
  }
  if (!attributes) {
    return FurtherQueries::kNoAnswer;
  }
  // Without a ';' find gives npos and the whole text is taken. "6" and "6;1" both give "6", a
  // VT102; "62;22" gives "62", which is asked further.
  const std::string_view first =
      std::string_view(*attributes).substr(0, attributes->find(';'));
  return first == "6" ? FurtherQueries::kVt102 : FurtherQueries::kAsked;
}

// Each known bit is named and taken out of `left`, so that what remains is the bits with no name
// here. Flags 33 give "flags 33, disambiguate escape codes (1), flags unknown here (32)".
std::string kittyFlagsWords(const std::optional<int>& flags) {
  if (!flags) {
    return "not answered";
  }
  static const char* const kNames[] = {
      "disambiguate escape codes", "report event types",
      "report alternate keys", "report all keys as escape codes",
      "report associated text"};
  std::string named;
  int left = *flags;
  for (int bit = 0; bit < 5; ++bit) {
    if ((*flags & (1 << bit)) != 0) {
      named += (named.empty() ? "" : ", ") + std::string(kNames[bit]) + " (" +
               std::to_string(1 << bit) + ")";
      left &= ~(1 << bit);
    }
  }
  if (left != 0) {
    named += (named.empty() ? "" : ", ") + std::string("flags unknown here (") +
             std::to_string(left) + ")";
  }
  return "flags " + std::to_string(*flags) + ", " +
         (named.empty() ? "none: keys come as without the protocol" : named);
}

std::string modifyOtherKeysWords(const std::optional<int>& level) {
  if (!level) {
    return "not answered";
  }
  std::string head = "level " + std::to_string(*level);
  switch (*level) {
    case 0:
      return head + ", off";
    case 1:
      return head + ", on for keys with no usual sequence of their own";
    case 2:
      return head + ", on for every key with a modifier";
    default:
      return head;
  }
}

std::string cursorKeysWords(const std::optional<CursorKeys>& mode) {
  if (!mode) {
    return "not answered";
  }
  return *mode == CursorKeys::kNormal ? "normal: Up sends ESC [ A"
                                      : "application: Up sends ESC O A";
}

std::string keypadWords(const std::optional<Keypad>& mode) {
  if (!mode) {
    return "not answered";
  }
  return *mode == Keypad::kNumeric
             ? "numeric: its keys send their digits and signs"
             : "application: its keys send ESC O and a letter";
}

std::string terminalWords(const std::optional<std::string>& name) {
  return name ? *name : "not answered";
}

namespace {

// DA1's line of the plain report: its attributes, whether they came last,
// and why nothing more was asked where it was not.
std::string deviceAttributesWords(const ProbeAnswers& answers,
                                  FurtherQueries further,
                                  const std::string& waited) {
  const std::optional<std::string>& attributes = answers.deviceAttributes;
  std::string answered = attributes ? *attributes : "";
  switch (further) {
    case FurtherQueries::kAsked:
      // Attributes can be present while `ended` is false: they stay from the first round, and
      // queriesWritten cleared the mark for the second. The line then reads "62 first, then not
      // answered within 1 s of the other queries".
      if (answers.ended) {
        return answered + ", the last answer";
      }
      return (attributes ? answered + " first, then " : std::string()) +
             "not answered within " + waited + " of the other queries";
    case FurtherQueries::kNoAnswer:
      return "not answered within " + waited + ": no other query asked";
    case FurtherQueries::kVt102:
      return answered +
             ", a VT102, as the Linux console answers, which takes some "
             "queries as commands: no other query asked";
    case FurtherQueries::kLinuxByName:
      return (attributes ? answered : "not answered within " + waited) +
             "; TERM is linux, the Linux console, which takes some queries "
             "as commands: no other query asked";
    case FurtherQueries::kNotInTheForeground:
      return "not asked: not in the terminal's foreground";
  }
  // Reached only by a value that is none of the enumerators, as each case above returns.
  return answered;
}

}  // namespace

std::string probeReport(const ProbeAnswers& answers, FurtherQueries further,
                        const std::string& waited,
                        const std::string& terminfo) {
  const bool asked = further == FurtherQueries::kAsked;
  // Where the other queries were held back, a missing answer must read "not asked" and not "not
  // answered".
  const auto said = [asked](const std::string& words) {
    return asked ? words : std::string("not asked");
  };
  std::string report =
      "kitty's keyboard protocol: " +
      said(kittyFlagsWords(answers.kittyFlags)) + "\nmodifyOtherKeys: " +
      said(modifyOtherKeysWords(answers.modifyOtherKeys)) +
      "\ncursor keys: " + said(cursorKeysWords(answers.cursorKeys)) +
      "\nkeypad: " + said(keypadWords(answers.keypad)) +
      "\nterminal: " + said(terminalWords(answers.terminal)) +
      "\nterminfo: " + terminfo + "\ndevice attributes: " +
      deviceAttributesWords(answers, further, waited) + "\n";
  if (!answers.other.empty()) {
    report += "read too, and no answer: " + hexOf(answers.other) + "  " +
              notationOf(answers.other) + "\n";
  }
  const bool nothing = !answers.kittyFlags && !answers.modifyOtherKeys &&
                       !answers.cursorKeys && !answers.keypad &&
                       !answers.terminal && !answers.deviceAttributes;
  // Out of the foreground not even DA1 was asked, so silence there says nothing of the terminal.
  if (nothing && further != FurtherQueries::kNotInTheForeground) {
    report += "nothing answered: this terminal answers none of the queries\n";
  }
  return report;
}

std::string probeJson(const ProbeAnswers& answers,
                      const std::string& terminfo) {
  const auto number = [](const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string("null");
  };
  const auto word = [](bool known, const char* text) {
    return known ? jsonString(text) : std::string("null");
  };
  // An empty optional compares unequal to kApplication and would pick "normal"; word() sees
  // has_value() first and gives null instead.
  const std::string cursor =
      word(answers.cursorKeys.has_value(),
           answers.cursorKeys == CursorKeys::kApplication ? "application"
                                                          : "normal");
  const std::string keypad =
      word(answers.keypad.has_value(),
           answers.keypad == Keypad::kApplication ? "application" : "numeric");
  const auto text = [](const std::optional<std::string>& value) {
    return value ? jsonString(*value) : std::string("null");
  };
  // `terminfo` goes in as it is, unlike the texts that pass through jsonString, so a caller that
  // gives it unquoted text breaks the JSON.
  return R"({"probe":{"kitty":)" + number(answers.kittyFlags) +
         ",\"modify_other_keys\":" + number(answers.modifyOtherKeys) +
         ",\"cursor_keys\":" + cursor + ",\"keypad\":" + keypad +
         ",\"terminal\":" + text(answers.terminal) +
         ",\"terminfo\":" + terminfo +
         ",\"device_attributes\":" + text(answers.deviceAttributes) +
         ",\"other_bytes\":" + bytesJson(answers.other) + "}}\n";
}

}  // namespace keys
