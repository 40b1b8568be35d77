// What the inspector asks a terminal about its keyboard, and what it makes
// of the answers: the queries' bytes, a reader of what comes back, and the
// answers in plain words and in JSON.
//
// Pure: these work on bytes and values only, never on a terminal, so that
// any terminal's answers can be tried here, in any split and any order.

#ifndef KEYS_PROBE_H
#define KEYS_PROBE_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keys {

// The queries, in the order they are written: kitty's keyboard flags
// (CSI ? u), xterm's modifyOtherKeys (XTQMODKEYS, CSI ? 4 m), the modes of
// the cursor keys and of the keypad (DECRQM, CSI ? 1 $ p and CSI ? 66 $ p),
// the terminal's name and version (XTVERSION, CSI > 0 q), and last the
// primary device attributes (DA1, CSI c). Every terminal answers DA1, and
// answers in the order asked, so its answer marks the end of the answers.
std::string probeQueries();

// The keys' modes that a terminal reports through DECRQM.
enum class CursorKeys { kNormal, kApplication };  // DECCKM, mode 1
enum class Keypad { kNumeric, kApplication };     // DECNKM, mode 66

// What the terminal answered; none where it did not.
struct ProbeAnswers {
  std::optional<int> kittyFlags;         // CSI ? flags u
  std::optional<int> modifyOtherKeys;    // CSI > 4 ; level m
  std::optional<CursorKeys> cursorKeys;  // CSI ? 1 ; Ps $ y
  std::optional<Keypad> keypad;          // CSI ? 66 ; Ps $ y
  std::optional<std::string> terminal;   // DCS > | text ST: the text
  bool deviceAttributes = false;         // CSI ? ... c came
  // Every byte read that belongs to no answer (keys typed meanwhile, an
  // answer cut short), in the order read: read all the same, so that none is
  // left for the shell, and set aside.
  std::vector<unsigned char> other;
};

// Reads the terminal's answers a byte at a time, as they come.
//
// An answer is recognised whole, in any order among the others; what is
// not one, or not one yet when finish() is called, goes to
// ProbeAnswers::other. DECRQM's "not recognized" (Ps 0) leaves its mode at
// none; its "permanently set" and "permanently reset" (3 and 4) count as
// set and reset. An answer that comes twice counts the last time.
class ProbeReader {
 public:
  void take(unsigned char byte);
  void take(std::string_view bytes);

  // Whether DA1's answer has come: the terminal has answered all it will.
  bool ended() const { return answers_.deviceAttributes; }

  // The answers, with what was begun and not finished as other bytes.
  ProbeAnswers finish();

 private:
  enum State { kGround, kEscape, kCsi, kDcs, kDcsEscape };
  void setAside();  // the pending bytes, as other bytes
  void recogniseCsi();
  void recogniseDcs();

  State state_ = kGround;
  std::string pending_;  // the sequence read so far, from its ESC
  ProbeAnswers answers_;
};

// The answers of `bytes`, read whole.
ProbeAnswers readProbeAnswers(std::string_view bytes);

// Each answer in plain words: "not answered" where it was not; kitty's flags
// with each flag by name and value.
std::string kittyFlagsWords(const std::optional<int>& flags);
std::string modifyOtherKeysWords(const std::optional<int>& level);
std::string cursorKeysWords(const std::optional<CursorKeys>& mode);
std::string keypadWords(const std::optional<Keypad>& mode);
std::string terminalWords(const std::optional<std::string>& name);

// The plain report: one line for each query, then a line for what came that
// is no answer, if any, and one that says so when nothing answered at all.
// `waited` is the deadline's length in words, "1 s", for that line. Every
// line ends with '\n'.
std::string probeReport(const ProbeAnswers& answers, const std::string& waited);

// The JSON report, one line: {"probe":{"kitty":FLAGS,"modify_other_keys":
// LEVEL,"cursor_keys":"normal"|"application","keypad":"numeric"|
// "application","terminal":TEXT}}, with null for each that was not
// answered.
std::string probeJson(const ProbeAnswers& answers);

}  // namespace keys

#endif  // KEYS_PROBE_H
