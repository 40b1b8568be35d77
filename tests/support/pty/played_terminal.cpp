// PlayedTerminal: the program's output read as a terminal reads it, and
// each sequence obeyed or answered as its row says.

#include "played_terminal.h"

#include <cstdlib>

// Each terminal's answers as it sent them: xterm 379, kitty 0.26.5,
// rxvt-unicode 9.30 and mlterm 3.9.0 under Xvfb, and the Linux console of
// kernel 6.1 in QEMU, which answers DA1 alone, as a VT102, obeys ESC = and
// ESC >, and takes ESC [ ? 4 m as its mouse pointer's mask (seen through
// the pointer; drivers/tty/vt/vt.c reads it so).
const PlayedKind kXterm = [] {
  PlayedKind xterm{"xterm", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
                   "\x1bP>|XTerm(379)\x1b\\"};
  xterm.modifyOtherKeys = Support::kAnswersAndObeys;
  xterm.cursorKeysQuery = true;
  xterm.keypadQuery = KeypadQuery::kAsSet;
  xterm.keypad = true;
  return xterm;
}();
const PlayedKind kKitty = [] {
  PlayedKind kitty{"kitty", "\x1b[?62;c", "\x1bP>|kitty(0.26.5)\x1b\\"};
  kitty.kitty = Support::kAnswersAndObeys;
  kitty.cursorKeysQuery = true;
  kitty.keypadQuery = KeypadQuery::kNotRecognized;
  kitty.keypad = true;
  return kitty;
}();
const PlayedKind kUrxvt = [] {
  PlayedKind urxvt{"urxvt", "\x1b[?1;2c"};
  urxvt.cursorKeysQuery = true;
  urxvt.keypadQuery = KeypadQuery::kAsSet;
  urxvt.keypad = true;
  return urxvt;
}();
const PlayedKind kMlterm = [] {
  PlayedKind mlterm{"mlterm", "\x1b[?63;1;2;3;4;6;7;15;18;22;29c"};
  mlterm.cursorKeysQuery = true;
  mlterm.keypadQuery = KeypadQuery::kApart;
  mlterm.keypad = true;
  return mlterm;
}();
const PlayedKind kLinuxConsole = [] {
  PlayedKind console{"the Linux console", "\x1b[?6c"};
  console.keypad = true;
  console.pointerMask = true;
  return console;
}();
// tmux 3.3a and screen 4.09 in xterm, as they answered there: DA1 as a
// VT100 with advanced video, tmux its name too, and neither any other
// query, for they keep the keys' modes of their own.
const PlayedKind kTmux{"tmux in xterm", "\x1b[?1;2c", "\x1bP>|tmux 3.3a\x1b\\"};
const PlayedKind kGnuScreen{"screen in xterm", "\x1b[?1;2c"};
const PlayedKind kSilent{"a terminal that answers nothing"};
const PlayedKind kRefusing = [] {
  PlayedKind refusing{"a terminal that refuses the protocols it answers for",
                      "\x1b[?62;c"};
  refusing.modifyOtherKeys = Support::kAnswers;
  refusing.kitty = Support::kAnswers;
  refusing.cursorKeysQuery = true;
  refusing.keypadQuery = KeypadQuery::kAsSet;
  refusing.keypad = true;
  return refusing;
}();

PlayedTerminal::PlayedTerminal(const PlayedKind& kind,
                               const TerminalModes& modes)
    : kind_(kind),
      modes_(modes),
      initialModifyOtherKeys_(modes.modifyOtherKeys) {}

std::string PlayedTerminal::take(std::string_view output) {
  std::string answers;
  for (const char c : output) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0x1b) {
      sequence_.assign(1, c);  // an Escape ends whatever was begun
    } else if (sequence_.empty()) {
      // Text: the terminal shows it.
    } else if (sequence_.size() == 1 && c != '[') {
      answers += obey(sequence_ + c);  // ESC and one byte: ESC =, ESC >
      sequence_.clear();
    } else if (sequence_.size() == 1 || (byte >= 0x20 && byte <= 0x3f)) {
      sequence_ += c;  // ESC [, then parameters and intermediates
    } else {
      // A final byte ends the sequence; any other byte, as a control
      // byte within one, is taken as nothing here.
      answers += byte >= 0x40 && byte <= 0x7e ? obey(sequence_ + c) : "";
      sequence_.clear();
    }
  }
  return answers;
}

namespace {

// The parameter of `sequence` after `head` and before its last byte,
// which must be `final`; -1 where it is not so.
int parameterOf(const std::string& sequence, const std::string& head,
                char final) {
  if (sequence.size() <= head.size() + 1 ||
      sequence.compare(0, head.size(), head) != 0 || sequence.back() != final) {
    return -1;
  }
  const std::string digits =
      sequence.substr(head.size(), sequence.size() - head.size() - 1);
  if (digits.find_first_not_of("0123456789") != std::string::npos) {
    return -1;
  }
  return std::atoi(digits.c_str());
}

}  // namespace

std::string PlayedTerminal::obey(const std::string& sequence) {
  const std::string csi = "\x1b[";
  if (kind_.keypad && (sequence == "\x1b=" || sequence == "\x1b>")) {
    modes_.applicationKeypad = sequence == "\x1b=";
  } else if (sequence == csi + "c") {
    return kind_.deviceAttributes;
  } else if (sequence == csi + ">0q") {
    return kind_.version;
  } else if (kind_.modifyOtherKeys != Support::kNone &&
             sequence == csi + "?4m") {
    return csi + ">4;" + std::to_string(modes_.modifyOtherKeys) + "m";
  } else if (kind_.modifyOtherKeys == Support::kAnswersAndObeys &&
             sequence == csi + ">4m") {
    modes_.modifyOtherKeys = initialModifyOtherKeys_;
  } else if (const int level = parameterOf(sequence, csi + ">4;", 'm');
             kind_.modifyOtherKeys == Support::kAnswersAndObeys && level >= 0) {
    modes_.modifyOtherKeys = level;
  } else if (const int mask = parameterOf(sequence, csi + "?", 'm');
             kind_.pointerMask && mask >= 0) {
    modes_.pointerMask = mask << 8;
  } else if (kind_.kitty != Support::kNone && sequence == csi + "?u") {
    const int flags = modes_.kittyFlags.empty() ? 0 : modes_.kittyFlags.back();
    return csi + "?" + std::to_string(flags) + "u";
  } else if (const int flags = parameterOf(sequence, csi + ">", 'u');
             kind_.kitty == Support::kAnswersAndObeys && flags >= 0) {
    modes_.kittyFlags.push_back(flags);
  } else if (kind_.kitty == Support::kAnswersAndObeys &&
             sequence == csi + "<u") {
    if (!modes_.kittyFlags.empty()) {
      modes_.kittyFlags.pop_back();
    }
  } else if (kind_.cursorKeysQuery && sequence == csi + "?1$p") {
    return csi + "?1;" + (modes_.applicationCursorKeys ? "1" : "2") + "$y";
  } else if (sequence == csi + "?66$p") {
    switch (kind_.keypadQuery) {
      case KeypadQuery::kNone:
        break;
      case KeypadQuery::kNotRecognized:
        return csi + "?66;0$y";
      case KeypadQuery::kAsSet:
        return csi + "?66;" + (modes_.applicationKeypad ? "1" : "2") + "$y";
      case KeypadQuery::kApart:
        return csi + "?66;2$y";
    }
  }
  return "";
}
