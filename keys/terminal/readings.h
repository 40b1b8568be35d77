// The other keys that a terminal's bytes may be: where the same bytes are
// more than one key of a PC keyboard in the terminals looked at here (xterm,
// kitty with no protocol, urxvt, st, alacritty, mlterm, xfce4-terminal's
// VTE, tmux, screen, the Linux console), one table of the keys besides the
// one the decoder names, each with the terminals that send it so and what
// tells the two apart. The names and the words both read it, and only it.
//
// Seen means sent by that terminal under Xvfb for a key typed by xdotool,
// the bytes read by the inspector; each X terminal tried is xterm 379,
// urxvt 9.30, st 0.9, kitty 0.26.5 with no protocol, alacritty 0.11.0,
// mlterm 3.9.0, xfce4-terminal 1.0.4 (VTE), and tmux 3.3a and screen 4.09
// in xterm. Read means taken from the terminal's own documentation or source,
// for what does not run here.

#ifndef KEYS_TERMINAL_READINGS_H
#define KEYS_TERMINAL_READINGS_H

#include <string_view>
#include <vector>

#include "terminal/key.h"

namespace keys {

// One more key that `bytes` are.
struct Reading {
  std::string_view bytes;  // the key's bytes, after the Escapes of Alt
  unsigned int modifiers;  // held with the key, as terminal::modifier
  std::string_view key;    // the key itself: "Backspace", "KP -"
  // Where the name says where the key sends these bytes: a terminal's own
  // mode ("on the Linux console's application keypad"); empty where the
  // terminals that send them are told in the words alone.
  std::string_view where;
  std::string_view sentBy;  // which terminals send it so, seen or read
  std::string_view apart;   // what tells it from the decoder's key
};

namespace sent_by {
inline constexpr std::string_view kAll = "seen in each X terminal tried";
inline constexpr std::string_view kLinuxConsoleKeypad =
    "read in its keyboard driver";
}  // namespace sent_by

namespace apart {
inline constexpr std::string_view kProtocols =
    "kitty's protocol and xterm's modifyOtherKeys tell them apart";
inline constexpr std::string_view kNone = "no protocol tells them apart";
inline constexpr std::string_view kLinuxConsole =
    "no protocol tells them apart: the Linux console has none";
}  // namespace apart

namespace held {
inline constexpr unsigned int kCtrl = terminal::modifier::kCtrl;
inline constexpr unsigned int kShift = terminal::modifier::kShift;
}  // namespace held

inline constexpr Reading kReadings[] = {
    {"\x08", held::kCtrl, "Backspace", "",
     "seen in xterm, urxvt, st, kitty, alacritty, xfce4-terminal, tmux and "
     "screen",
     apart::kProtocols},
    {"\x08", held::kShift, "Backspace", "", "seen in st",
     "st has no protocol that tells them apart"},
    {"\x08", 0, "Backspace", "where set to send ^H",
     "read in xterm's manual (its backarrowKey resource)", apart::kProtocols},
    {"\x1b[8;5u", held::kCtrl, "Backspace", "in mlterm",
     "seen in mlterm with modifyOtherKeys asked for",
     "mlterm sends Ctrl+h as ESC [ 104 ; 5 u"},
    {"\x09", held::kCtrl, "i", "", sent_by::kAll, apart::kProtocols},
    {"\x0d", held::kCtrl, "m", "", sent_by::kAll, apart::kProtocols},
    {"\x0d", held::kCtrl, "Enter", "", sent_by::kAll, apart::kProtocols},
    {"\x0d", held::kShift, "Enter", "", sent_by::kAll, apart::kProtocols},
    {"\x1b", held::kCtrl, "[", "", sent_by::kAll, apart::kProtocols},
    {"\x1b", held::kCtrl, "3", "", sent_by::kAll, apart::kProtocols},
    {"\x7f", held::kCtrl, "8", "", sent_by::kAll, apart::kProtocols},
    {"\x7f", held::kCtrl, "?", "",
     "seen in xterm, kitty, xfce4-terminal, tmux and screen (urxvt, st, "
     "alacritty and mlterm send ?)",
     apart::kProtocols},
    {std::string_view("\0", 1), held::kCtrl, "@", "",
     "seen in xterm, st, alacritty, mlterm, xfce4-terminal, tmux and screen",
     apart::kProtocols},
    {std::string_view("\0", 1), held::kCtrl, "2", "", sent_by::kAll,
     apart::kProtocols},
    {"\x1c", held::kCtrl, "4", "", sent_by::kAll, apart::kProtocols},
    {"\x1d", held::kCtrl, "5", "", sent_by::kAll, apart::kProtocols},
    {"\x1e", held::kCtrl, "6", "", sent_by::kAll, apart::kProtocols},
    {"\x1f", held::kCtrl, "7", "", sent_by::kAll, apart::kProtocols},
    {"\x1f", held::kCtrl, "/", "", sent_by::kAll, apart::kProtocols},
    {"\x1b[P", 0, "Pause", "on the Linux console", "read in its default keymap",
     apart::kLinuxConsole},
    {"\x1bOP", 0, "Num Lock", "on the Linux console's application keypad",
     sent_by::kLinuxConsoleKeypad, apart::kLinuxConsole},
    {"\x1bOQ", 0, "KP /", "on the Linux console's application keypad",
     sent_by::kLinuxConsoleKeypad, apart::kLinuxConsole},
    {"\x1bOR", 0, "KP *", "on the Linux console's application keypad",
     sent_by::kLinuxConsoleKeypad, apart::kLinuxConsole},
    {"\x1bOS", 0, "KP -", "on the Linux console's application keypad",
     sent_by::kLinuxConsoleKeypad, apart::kLinuxConsole},
    {"\x1bOl", 0, "KP +", "on the Linux console's application keypad",
     sent_by::kLinuxConsoleKeypad, apart::kLinuxConsole},
    {"\x1b[1~", 0, "Find", "",
     "seen in xterm, urxvt, mlterm, tmux and screen; Home is ESC [ H in "
     "xterm and mlterm, ESC [ 7 ~ in urxvt",
     apart::kNone},
    {"\x1b[4~", 0, "Select", "",
     "seen in xterm, urxvt, mlterm, tmux and screen; End is ESC [ F in "
     "xterm and mlterm, ESC [ 8 ~ in urxvt",
     apart::kNone},
};

// The reading of every key after the Escapes of Alt, whatever the key: Meta
// in Alt's place, as Meta and Alt are one modifier to a terminal that sends
// Escape for both.
inline constexpr Reading kMetaReading = {
    "",
    terminal::modifier::kMeta,
    "",
    "",
    "where Meta sends Escape as Alt does (xterm's metaSendsEscape, read in "
    "its manual)",
    "kitty's protocol tells them apart"};

// The other readings of `key`, decoded from `bytes`: the rows of kReadings
// for its bytes after the Escapes of Alt, in the table's order, then, where
// it has Alt's Escapes, kMetaReading. None where the bytes are one key
// alone.
std::vector<const Reading*> readingsOf(const std::vector<unsigned char>& bytes,
                                       const terminal::Key& key);

}  // namespace keys

#endif  // KEYS_TERMINAL_READINGS_H
