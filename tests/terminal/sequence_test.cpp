// What a complete sequence means: the keypad in application mode, kitty's
// keyboard protocol with every flag, xterm's modifyOtherKeys, Shift+Tab,
// the function keys, and a key's value under a protocol the same as with
// none.

#include "sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder_cases.h"

namespace terminal {
namespace {

// Application mode sends a keypad key as ESC O and one final byte. From j to y, and for M, the
// character is the final byte less 64: j is 106 and gives 42, the asterisk; y is 121 and gives 57,
// the digit 9; M is 77 and gives 13. The equals sign does not fit that sum, since X is 88 and
// would give 24, so it needs a case of its own to reach 61.
TEST(TerminalDecoder, ReadsTheKeypadInApplicationMode) {
  // The rows after the equals sign guard the edges. A modifier between O and the final byte
  // changes nothing, and an Escape in front, which is how Alt arrives, is dropped with the
  // sequence. The other finals must give 0 and not the result of the subtraction: i and z would
  // become 41 and 58, a bracket and a colon, and H for Home would become 8, which is Backspace's
  // control code. The fourth field of a row is what must stay unread.
  expectKeys({
      {"Enter", {{0, "\x1bOM"}}, 13, ""},
      {"*", {{0, "\x1bOj"}}, 42, ""},
      {"+", {{0, "\x1bOk"}}, 43, ""},
      {",", {{0, "\x1bOl"}}, 44, ""},
      {"-", {{0, "\x1bOm"}}, 45, ""},
      {".", {{0, "\x1bOn"}}, 46, ""},
      {"/", {{0, "\x1bOo"}}, 47, ""},
      {"0", {{0, "\x1bOp"}}, 48, ""},
      {"1", {{0, "\x1bOq"}}, 49, ""},
      {"2", {{0, "\x1bOr"}}, 50, ""},
      {"3", {{0, "\x1bOs"}}, 51, ""},
      {"4", {{0, "\x1bOt"}}, 52, ""},
      {"5", {{0, "\x1bOu"}}, 53, ""},
      {"6", {{0, "\x1bOv"}}, 54, ""},
      {"7", {{0, "\x1bOw"}}, 55, ""},
      {"8", {{0, "\x1bOx"}}, 56, ""},
      {"9", {{0, "\x1bOy"}}, 57, ""},
      {"=", {{0, "\x1bOX"}}, 61, ""},
      {"Ctrl+Enter with a modifier", {{0, "\x1bO5M"}}, 13, ""},
      {"Ctrl+Enter with two parameters", {{0, "\x1bO1;5M"}}, 13, ""},
      {"Enter in pieces", {{0, "\x1b"}, {29, "O"}, {29, "M"}}, 13, ""},
      {"Enter then a", {{0, "\x1bOMa"}}, 13, "a"},
      {"Alt+Enter", {{0, "\x1b\x1bOM"}}, 13, ""},
      {"keypad 5, no character", {{0, "\x1bOE"}}, 0, ""},
      {"F4", {{0, "\x1bOS"}}, 0, ""},
      {"Down", {{0, "\x1bOB"}}, 0, ""},
      {"Home", {{0, "\x1bOH"}}, 0, ""},
      {"End", {{0, "\x1bOF"}}, 0, ""},
      {"lower-case final just past the keypad", {{0, "\x1bOz"}}, 0, ""},
      {"lower-case final just before the keypad", {{0, "\x1bOi"}}, 0, ""},
  });
}

// A key in this form is ESC [ code ; modifiers u, where the modifiers number is one more than a
// bit mask: 1 for Shift, 2 for Alt, 4 for Ctrl, 8 for Super, 64 for Caps Lock and 128 for Num
// Lock. A missing or empty number means no modifiers. So 99;5 is c with 5 - 1 = 4, Ctrl, and gives
// 3, while 99;197 has 196 = 128 + 64 + 4 and gives 3 as well, because the lock bits must not hide
// Ctrl.
TEST(TerminalDecoder, ReadsAKeySentInCsiU) {
  // Results are signed bytes of Latin-1: 232 becomes 232 - 256 = -24, and a character past U+00FF
  // becomes 63, a question mark. Shift makes a capital only where there is one: 232 becomes 200,
  // or -56, but the division sign at 247 stays, though 32 less would be the multiplication sign.
  // The capital of 255 is U+0178, past Latin-1, so it gives 63. Shift+1 stays 49, since the code
  // alone does not say what the layout puts above the 1.
  expectKeys({
      {"a", {{0, "\x1b[97u"}}, 97, ""},
      {"a with no modifiers", {{0, "\x1b[97;1u"}}, 97, ""},
      {"a with an empty modifiers parameter", {{0, "\x1b[97;u"}}, 97, ""},
      {"Escape", {{0, "\x1b[27u"}}, 27, ""},
      {"Enter", {{0, "\x1b[13u"}}, 13, ""},
      {"Tab", {{0, "\x1b[9u"}}, 9, ""},
      {"Backspace", {{0, "\x1b[127u"}}, 127, ""},
      {"Ctrl+c", {{0, "\x1b[99;5u"}}, 3, ""},
      {"Ctrl+C", {{0, "\x1b[67;5u"}}, 3, ""},
      {"Ctrl+Shift+c", {{0, "\x1b[99;6u"}}, 3, ""},
      {"Ctrl+a", {{0, "\x1b[97;5u"}}, 1, ""},
      {"Ctrl+z", {{0, "\x1b[122;5u"}}, 26, ""},
      {"Ctrl+space", {{0, "\x1b[32;5u"}}, 0, ""},
      {"Ctrl+@", {{0, "\x1b[64;5u"}}, 0, ""},
      {"Ctrl+[", {{0, "\x1b[91;5u"}}, 27, ""},
      {"Ctrl+backslash", {{0, "\x1b[92;5u"}}, 28, ""},
      {"Ctrl+]", {{0, "\x1b[93;5u"}}, 29, ""},
      {"Ctrl+^", {{0, "\x1b[94;5u"}}, 30, ""},
      {"Ctrl+_", {{0, "\x1b[95;5u"}}, 31, ""},
      {"Ctrl+?", {{0, "\x1b[63;5u"}}, 127, ""},
      {"Ctrl+1", {{0, "\x1b[49;5u"}}, 49, ""},
      {"Ctrl+backquote", {{0, "\x1b[96;5u"}}, 96, ""},
      {"Ctrl+{", {{0, "\x1b[123;5u"}}, 123, ""},
      {"Ctrl+e grave", {{0, "\x1b[232;5u"}}, -24, ""},
      {"Ctrl+Enter", {{0, "\x1b[13;5u"}}, 13, ""},
      {"Ctrl+Escape", {{0, "\x1b[27;5u"}}, 27, ""},
      {"Ctrl+Backspace, as Ctrl+H", {{0, "\x1b[127;5u"}}, 8, ""},
      {"Alt+a", {{0, "\x1b[97;3u"}}, 97, ""},
      {"Alt+Ctrl+c", {{0, "\x1b[99;7u"}}, 3, ""},
      {"Shift+a", {{0, "\x1b[97;2u"}}, 65, ""},
      {"Shift+z", {{0, "\x1b[122;2u"}}, 90, ""},
      {"Shift+A", {{0, "\x1b[65;2u"}}, 65, ""},
      {"Shift+1", {{0, "\x1b[49;2u"}}, 49, ""},
      {"Shift+Tab", {{0, "\x1b[9;2u"}}, 9, ""},
      {"Shift+e grave", {{0, "\x1b[232;2u"}}, -56, ""},
      {"Shift+division sign", {{0, "\x1b[247;2u"}}, -9, ""},
      {"Shift+y diaeresis, capital past U+00FF", {{0, "\x1b[255;2u"}}, 63, ""},
      {"Shift+sharp s", {{0, "\x1b[223;2u"}}, -33, ""},
      {"Super+a, a higher bit", {{0, "\x1b[97;9u"}}, 97, ""},
      {"Ctrl+c with Caps Lock and Num Lock", {{0, "\x1b[99;197u"}}, 3, ""},
      {"U+00FF", {{0, "\x1b[255u"}}, -1, ""},
      {"U+0100", {{0, "\x1b[256u"}}, 63, ""},
      {"euro sign", {{0, "\x1b[8364u"}}, 63, ""},
      {"U+10FFFF", {{0, "\x1b[1114111u"}}, 63, ""},
      {"past U+10FFFF", {{0, "\x1b[1114112u"}}, 0, ""},
      {"shifted key as a sub-parameter", {{0, "\x1b[97:65;2u"}}, 65, ""},
      {"event type as a sub-parameter", {{0, "\x1b[99;5:1u"}}, 3, ""},
      {"text as a further parameter", {{0, "\x1b[97;2;65u"}}, 65, ""},
      {"every field, the text the character",
       {{0, "\x1b[99:67:99;6:2;67u"}},
       67,
       ""},
      {"leading zeros", {{0, "\x1b[0097;05u"}}, 1, ""},
      {"in pieces", {{0, "\x1b[9"}, {29, "9;"}, {29, "5u"}}, 3, ""},
      {"Ctrl+c then x", {{0, "\x1b[99;5ux"}}, 3, "x"},
      {"Alt by Escape, with Ctrl+c", {{0, "\x1b\x1b[99;5u"}}, 3, ""},
  });
}

// A key pressed under a keyboard protocol has the value of the bytes that
// the same terminal sends for it with no protocol on. Each row is one key,
// each form the bytes that a real terminal sent for it, captured under Xvfb
// from kitty 0.26.5 and xterm 379 with each protocol asked for (kitty's
// flags pushed with CSI > flags u, xterm's modifyOtherKeys 1 and 2, and
// formatOtherKeys 1, its CSI u form) and the key sent by xdotool. kitty's
// presses of the modifiers come before the key, and under all its flags
// (31) the releases after it, which stay unread. Where the two terminals
// differ with no protocol on (Ctrl with ` { | }), each has its row. Left
// out are the forms that cannot tell the key: kitty's Ctrl+Shift with a
// sign, and Ctrl with a key of another layout, without the flag that sends
// the shifted and the base layout keys (4); xterm's CSI u for Ctrl+Shift+{
// and for Caps Lock with Shift+a, the same bytes as kitty's Ctrl+Shift+[
// and Shift+a.
TEST(TerminalDecoder, GivesAKeyThePlainValueOfItsBytesUnderEveryProtocol) {
  // One way in which a key reaches the program. Bytes and left are kept apart so that the test can
  // send them joined and still know where the read has to stop.
  struct Form {
    // Where the bytes were captured. Terminals and protocols that sent the same bytes share one
    // form, and the text ends up in the case's name, so a failure tells which of them it concerns.
    const char* where;
    // Everything up to the end of the key's press, with the presses of modifiers before it. A
    // std::string is needed here because Ctrl+2 and Ctrl+space are a single zero byte: built from
    // a plain literal the string would end at that byte and be empty, hence the std::string(1,
    // '\0') in the rows.
    std::string bytes;
    // What follows the press and must still be unread when the key has been returned. It is empty
    // except under flags 31, where the releases follow.
    std::string left;
  };
  // A key with the one value that all its forms must give. Adding a form to a key asserts that it
  // means the same as the others; a terminal whose plain bytes mean something else needs another
  // entry, as for Ctrl+` with 96 in kitty and 0 in xterm.
  struct SameKey {
    // The first half of the case's name, before the form's description.
    const char* key;
    // Set by the bytes sent with no protocol on, read as a signed char: Ctrl+u diaeresis in xterm
    // is c3 bc, which is U+00FC, 252, and so -4.
    int value;
    // The plain bytes come first in each list, then the forms under a protocol that have to agree
    // with them.
    std::vector<Form> forms;
  };
  // Take Ctrl+2 under flags 31. The sequence with 57442 is the press of Control and gives no key;
  // 50;5 is the digit 2 with Ctrl and gives 0, the zero byte of the plain form; the two releases
  // stay unread. The digits from 2 to 8 give 0, 27, 28, 29, 30, 31 and 127 with Ctrl, while 0, 1
  // and 9 stay themselves. Where kitty sends a shifted key, that sign decides: 91:123;6 is 123,
  // the brace, although Ctrl on the unshifted bracket would be 27.
  const std::vector<SameKey> keys = {
      {"Ctrl+2",
       0,
       {
           {"kitty, xterm, xterm mok1", std::string(1, '\0'), ""},
           {"kitty >1u, xterm fok1", "\x1b[50;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[50;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[50;5u",
            "\x1b[57442;5:3u\x1b[50;1:3u"},
           {"xterm mok2", "\x1b[27;5;50~", ""},
       }},
      {"Ctrl+space",
       0,
       {
           {"kitty, xterm, xterm mok1", std::string(1, '\0'), ""},
           {"kitty >1u, xterm fok1", "\x1b[32;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[32;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[32;5u",
            "\x1b[57442;5:3u\x1b[32;1:3u"},
           {"xterm mok2", "\x1b[27;5;32~", ""},
       }},
      {"Ctrl+Shift+@",
       0,
       {
           {"kitty, xterm, xterm mok1", std::string(1, '\0'), ""},
           {"kitty >1u", "\x1b[50;6u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[57441;5u\x1b[50;6u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[57441;5u\x1b[50:64;6u",
            "\x1b[57441;6:3u\x1b[57442;5:3u\x1b[50;1:3u"},
           {"xterm mok2", "\x1b[27;6;64~", ""},
           {"xterm fok1", "\x1b[64;6u", ""},
       }},
      {"Ctrl+3",
       27,
       {
           {"kitty, xterm, xterm mok1", "\x1b", ""},
           {"kitty >1u, xterm fok1", "\x1b[51;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[51;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[51;5u",
            "\x1b[57442;5:3u\x1b[51;1:3u"},
           {"xterm mok2", "\x1b[27;5;51~", ""},
       }},
      {"Ctrl+[",
       27,
       {
           {"kitty, xterm, xterm mok1", "\x1b", ""},
           {"kitty >1u, xterm fok1", "\x1b[91;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[91;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[91;5u",
            "\x1b[57442;5:3u\x1b[91;1:3u"},
           {"xterm mok2", "\x1b[27;5;91~", ""},
       }},
      {"Ctrl+4",
       28,
       {
           {"kitty, xterm, xterm mok1", "\x1c", ""},
           {"kitty >1u, xterm fok1", "\x1b[52;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[52;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[52;5u",
            "\x1b[57442;5:3u\x1b[52;1:3u"},
           {"xterm mok2", "\x1b[27;5;52~", ""},
       }},
      {"Ctrl+backslash",
       28,
       {
           {"kitty, xterm, xterm mok1", "\x1c", ""},
           {"kitty >1u, xterm fok1", "\x1b[92;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[92;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[92;5u",
            "\x1b[57442;5:3u\x1b[92;1:3u"},
           {"xterm mok2", "\x1b[27;5;92~", ""},
       }},
      {"Ctrl+5",
       29,
       {
           {"kitty, xterm, xterm mok1", "\x1d", ""},
           {"kitty >1u, xterm fok1", "\x1b[53;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[53;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[53;5u",
            "\x1b[57442;5:3u\x1b[53;1:3u"},
           {"xterm mok2", "\x1b[27;5;53~", ""},
       }},
      {"Ctrl+]",
       29,
       {
           {"kitty, xterm, xterm mok1", "\x1d", ""},
           {"kitty >1u, xterm fok1", "\x1b[93;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[93;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[93;5u",
            "\x1b[57442;5:3u\x1b[93;1:3u"},
           {"xterm mok2", "\x1b[27;5;93~", ""},
       }},
      {"Ctrl+6",
       30,
       {
           {"kitty, xterm, xterm mok1", "\x1e", ""},
           {"kitty >1u, xterm fok1", "\x1b[54;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[54;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[54;5u",
            "\x1b[57442;5:3u\x1b[54;1:3u"},
           {"xterm mok2", "\x1b[27;5;54~", ""},
       }},
      {"Ctrl+Shift+^",
       30,
       {
           {"kitty, xterm, xterm mok1", "\x1e", ""},
           {"kitty >1u", "\x1b[54;6u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[57441;5u\x1b[54;6u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[57441;5u\x1b[54:94;6u",
            "\x1b[57441;6:3u\x1b[57442;5:3u\x1b[54;1:3u"},
           {"xterm mok2", "\x1b[27;6;94~", ""},
           {"xterm fok1", "\x1b[94;6u", ""},
       }},
      {"Ctrl+Shift+~",
       30,
       {
           {"kitty, xterm, xterm mok1", "\x1e", ""},
           {"kitty >31u", "\x1b[57442u\x1b[57441;5u\x1b[96:126;6u",
            "\x1b[57441;6:3u\x1b[57442;5:3u\x1b[96;1:3u"},
           {"xterm mok2", "\x1b[27;6;126~", ""},
           {"xterm fok1", "\x1b[126;6u", ""},
       }},
      {"Ctrl+7",
       31,
       {
           {"kitty, xterm, xterm mok1", "\x1f", ""},
           {"kitty >1u, xterm fok1", "\x1b[55;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[55;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[55;5u",
            "\x1b[57442;5:3u\x1b[55;1:3u"},
           {"xterm mok2", "\x1b[27;5;55~", ""},
       }},
      {"Ctrl+/",
       31,
       {
           {"kitty, xterm, xterm mok1", "\x1f", ""},
           {"kitty >1u, xterm fok1", "\x1b[47;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[47;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[47;5u",
            "\x1b[57442;5:3u\x1b[47;1:3u"},
           {"xterm mok2", "\x1b[27;5;47~", ""},
       }},
      {"Ctrl+Shift+_",
       31,
       {
           {"kitty, xterm, xterm mok1", "\x1f", ""},
           {"kitty >31u", "\x1b[57442u\x1b[57441;5u\x1b[45:95;6u",
            "\x1b[57441;6:3u\x1b[57442;5:3u\x1b[45;1:3u"},
           {"xterm mok2", "\x1b[27;6;95~", ""},
           {"xterm fok1", "\x1b[95;6u", ""},
       }},
      {"Ctrl+8",
       127,
       {
           {"kitty, xterm, xterm mok1", "\x7f", ""},
           {"kitty >1u, xterm fok1", "\x1b[56;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[56;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[56;5u",
            "\x1b[57442;5:3u\x1b[56;1:3u"},
           {"xterm mok2", "\x1b[27;5;56~", ""},
       }},
      {"Ctrl+Shift+?",
       127,
       {
           {"kitty, xterm", "\x7f", ""},
           {"kitty >31u", "\x1b[57442u\x1b[57441;5u\x1b[47:63;6u",
            "\x1b[57441;6:3u\x1b[57442;5:3u\x1b[47;1:3u"},
           {"xterm mok2", "\x1b[27;6;63~", ""},
           {"xterm fok1", "\x1b[63;6u", ""},
       }},
      {"Ctrl+1",
       49,
       {
           {"kitty, xterm", "1", ""},
           {"kitty >1u, xterm fok1", "\x1b[49;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[49;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[49;5u",
            "\x1b[57442;5:3u\x1b[49;1:3u"},
           {"xterm mok1, xterm mok2", "\x1b[27;5;49~", ""},
       }},
      {"Ctrl+9",
       57,
       {
           {"kitty, xterm", "9", ""},
           {"kitty >1u, xterm fok1", "\x1b[57;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[57;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[57;5u",
            "\x1b[57442;5:3u\x1b[57;1:3u"},
           {"xterm mok1, xterm mok2", "\x1b[27;5;57~", ""},
       }},
      {"Ctrl+0",
       48,
       {
           {"kitty, xterm", "0", ""},
           {"kitty >1u, xterm fok1", "\x1b[48;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[48;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[48;5u",
            "\x1b[57442;5:3u\x1b[48;1:3u"},
           {"xterm mok1, xterm mok2", "\x1b[27;5;48~", ""},
       }},
      {"Ctrl+-",
       45,
       {
           {"kitty, xterm", "-", ""},
           {"kitty >1u, xterm fok1", "\x1b[45;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[45;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[45;5u",
            "\x1b[57442;5:3u\x1b[45;1:3u"},
           {"xterm mok1, xterm mok2", "\x1b[27;5;45~", ""},
       }},
      {"Ctrl+` in kitty",
       96,
       {
           {"kitty", "`", ""},
           {"kitty >1u", "\x1b[96;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[96;5u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[96;5u",
            "\x1b[57442;5:3u\x1b[96;1:3u"},
       }},
      {"Ctrl+` in xterm",
       0,
       {
           {"xterm, xterm mok1", std::string(1, '\0'), ""},
           {"xterm mok2", "\x1b[27;5;96~", ""},
       }},
      {"Ctrl+Shift+{ in kitty",
       123,
       {
           {"kitty", "{", ""},
           {"kitty >31u", "\x1b[57442u\x1b[57441;5u\x1b[91:123;6u",
            "\x1b[57441;6:3u\x1b[57442;5:3u\x1b[91;1:3u"},
       }},
      {"Ctrl+Shift+{ in xterm",
       27,
       {
           {"xterm, xterm mok1", "\x1b", ""},
           {"xterm mok2", "\x1b[27;6;123~", ""},
       }},
      {"Ctrl+Backspace",
       8,
       {
           {"kitty, xterm, xterm mok1, xterm mok2, xterm fok1", "\x08", ""},
           {"kitty >1u", "\x1b[127;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x08", ""},
           {"kitty >31u", "\x1b[57442u\x1b[127;5u",
            "\x1b[57442;5:3u\x1b[127;1:3u"},
       }},
      {"Ctrl+Enter",
       13,
       {
           {"kitty, xterm", "\x0d", ""},
           {"kitty >1u, xterm fok1", "\x1b[13;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x0d", ""},
           {"kitty >31u", "\x1b[57442u\x1b[13;5u",
            "\x1b[57442;5:3u\x1b[13;1:3u"},
           {"xterm mok1, xterm mok2", "\x1b[27;5;13~", ""},
       }},
      {"Ctrl+Tab",
       9,
       {
           {"kitty, xterm", "\x09", ""},
           {"kitty >1u, xterm fok1", "\x1b[9;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x09", ""},
           {"kitty >31u", "\x1b[57442u\x1b[9;5u", "\x1b[57442;5:3u\x1b[9;1:3u"},
           {"xterm mok1, xterm mok2", "\x1b[27;5;9~", ""},
       }},
      {"Ctrl+Escape",
       27,
       {
           {"kitty, xterm, xterm mok1", "\x1b", ""},
           {"kitty >1u, xterm fok1", "\x1b[27;5u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b", ""},
           {"kitty >31u", "\x1b[57442u\x1b[27;5u",
            "\x1b[57442;5:3u\x1b[27;1:3u"},
           {"xterm mok2", "\x1b[27;5;27~", ""},
       }},
      {"Backspace",
       127,
       {
           {"kitty, xterm, kitty >1u, xterm mok1, xterm mok2, xterm fok1",
            "\x7f", ""},
           {"kitty >8u, kitty >24u", "\x1b[127u", ""},
           {"kitty >31u", "\x1b[127u", "\x1b[127;1:3u"},
       }},
      {"Ctrl+Shift+a",
       1,
       {
           {"kitty, kitty >1u", "\x1b[97;6u", ""},
           {"xterm, xterm mok1", "\x01", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442u\x1b[57441;5u\x1b[97;6u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[57441;5u\x1b[97:65;6u",
            "\x1b[57441;6:3u\x1b[57442;5:3u\x1b[97;1:3u"},
           {"xterm mok2", "\x1b[27;6;65~", ""},
           {"xterm fok1", "\x1b[65;6u", ""},
       }},
      {"Caps Lock, a",
       65,
       {
           {"kitty, xterm, kitty >1u, xterm mok1, xterm mok2, xterm fok1", "A",
            ""},
           {"kitty >8u", "\x1b[97;65u", ""},
           {"kitty >24u", "\x1b[97;65;65u", ""},
           {"kitty >31u", "\x1b[97;65;65u", "\x1b[97;65:3u"},
       }},
      {"Caps Lock, Shift+a",
       97,
       {
           {"kitty, xterm, kitty >1u, xterm mok1", "a", ""},
           {"kitty >8u", "\x1b[57441;65u\x1b[97;66u", ""},
           {"kitty >24u", "\x1b[57441;65u\x1b[97;66;97u", ""},
           {"kitty >31u", "\x1b[57441;65u\x1b[97;66;97u",
            "\x1b[57441;66:3u\x1b[97;65:3u"},
           {"xterm mok2", "\x1b[27;2;97~", ""},
       }},
      {"Caps Lock, Ctrl+a",
       1,
       {
           {"kitty, xterm, xterm mok1", "\x01", ""},
           {"kitty >1u", "\x1b[97;69u", ""},
           {"kitty >8u, kitty >24u", "\x1b[57442;65u\x1b[97;69u", ""},
           {"kitty >31u", "\x1b[57442;65u\x1b[97;69u",
            "\x1b[57442;69:3u\x1b[97;65:3u"},
           {"xterm mok2", "\x1b[27;5;65~", ""},
           {"xterm fok1", "\x1b[65;5u", ""},
       }},
      {"Caps Lock, 1",
       49,
       {
           {"kitty, xterm, kitty >1u, xterm mok1, xterm mok2, xterm fok1", "1",
            ""},
           {"kitty >8u", "\x1b[49;65u", ""},
           {"kitty >24u", "\x1b[49;65;49u", ""},
           {"kitty >31u", "\x1b[49;65;49u", "\x1b[49;65:3u"},
       }},
      {"Ctrl+Russian es, on the C key",
       3,
       {
           {"kitty, xterm, xterm mok1", "\x03", ""},
           {"kitty >31u", "\x1b[57442u\x1b[1089::99;5u",
            "\x1b[57442;5:3u\x1b[1089::99;1:3u"},
           {"xterm mok2", "\x1b[27;5;99~", ""},
           {"xterm fok1", "\x1b[99;5u", ""},
       }},
      {"Ctrl+u diaeresis, German, in kitty",
       27,
       {
           {"kitty", "\x1b", ""},
           {"kitty >31u", "\x1b[57442u\x1b[252::91;5u",
            "\x1b[57442;5:3u\x1b[252::91;1:3u"},
       }},
      {"Ctrl+u diaeresis, German, in xterm",
       -4,
       {
           {"xterm", "\xc3\xbc", ""},
           {"xterm mok1, xterm mok2", "\x1b[27;5;252~", ""},
       }},
      // With Shift, the key's shifted key where it is ASCII, not its base
      // layout key: u grave gives % with Shift, and Ctrl+% is %.
      {"Ctrl+Shift+u grave, French, on the ' key, in kitty",
       37,
       {
           {"kitty", "%", ""},
           {"kitty >5u", "\x1b[249:37:39;6u", ""},
           {"kitty >31u", "\x1b[57442u\x1b[57441;5u\x1b[249:37:39;6u",
            "\x1b[57441;6:3u\x1b[57442;5:3u\x1b[249::39;1:3u"},
       }},
  };
  // The table is flattened into one list of cases, so that each form is read from a script of its
  // own and no bytes left by one form can reach the next.
  std::vector<Case> cases;
  for (const SameKey& key : keys) {
    for (const Form& form : key.forms) {
      // The two parts go out as one burst, so the releases are already waiting when the key is
      // read. The same left is then expected back: a reader that takes a byte too many, or stops a
      // byte early, fails even if the value is right. Forms that are a lone Escape have nothing
      // after them, which is what makes them the key Escape and not the start of a sequence.
      cases.push_back({std::string(key.key) + ", " + form.where,
                       {{0, form.bytes + form.left}},
                       key.value,
                       form.left});
    }
  }
  // The cases are run together only once the whole table has been turned into them.
  expectKeys(cases);
}

// The private use areas are 57344 to 63743 in the first plane, and U+F0000 to U+FFFFD and U+100000
// to U+10FFFD in the last two. A code inside gives 0, as a function key does; a code just outside
// is a character past Latin-1 and gives 63. Each bound is therefore tested on both sides. kitty's
// keypad, modifier and lock keys lie inside the first area too and are exceptions, tested on their
// own. A sequence with no code before the first colon or semicolon also gives 0.
TEST(TerminalDecoder, GivesZeroForACsiUFunctionKey) {
  // Terminals put their function keys in the private use areas; a console
  // sends CSI u with no code for one of its own.
  expectKeys({
      {"U+E000", {{0, "\x1b[57344u"}}, 0, ""},
      {"keypad Left in the private use area", {{0, "\x1b[57417u"}}, 0, ""},
      {"U+F8FF", {{0, "\x1b[63743u"}}, 0, ""},
      {"U+F900, just past the area", {{0, "\x1b[63744u"}}, 63, ""},
      {"U+DFFF, just before the area", {{0, "\x1b[57343u"}}, 63, ""},
      {"U+F0000", {{0, "\x1b[983040u"}}, 0, ""},
      {"U+FFFFD", {{0, "\x1b[1048573u"}}, 0, ""},
      {"U+FFFFE, between the planes' areas", {{0, "\x1b[1048574u"}}, 63, ""},
      {"U+100000", {{0, "\x1b[1048576u"}}, 0, ""},
      {"U+10FFFD", {{0, "\x1b[1114109u"}}, 0, ""},
      {"U+10FFFE", {{0, "\x1b[1114110u"}}, 63, ""},
      {"Ctrl with a private use key, F13", {{0, "\x1b[57376;5u"}}, 0, ""},
      {"no code", {{0, "\x1b[u"}}, 0, ""},
      {"no code, with modifiers", {{0, "\x1b[;5u"}}, 0, ""},
      {"only a sub-parameter", {{0, "\x1b[:97u"}}, 0, ""},
  });
}

// Here the order is different from CSI u: ESC [ 27 ; modifiers ; code ~, with the constant 27
// first and the code last. The code is the character after Shift and Caps Lock have acted, so
// Shift must not be applied again: 27;2;97 is a small a and stays 97, while 97;2 in CSI u gives
// the capital, 65.
TEST(TerminalDecoder, ReadsAKeySentByModifyOtherKeys) {
  // Ctrl is still to be applied, as the code does not include it. With modifiers 8, the mask is 7,
  // Shift, Alt and Ctrl together, and z gives 26. The table for Ctrl is wider than that of CSI u:
  // the brace 123 gives 27 here but stays 123 as 123;5 in CSI u. The two forms need to know which
  // table applies, so merging them would break one or the other. Shift and Alt leave the code as
  // it is.
  expectKeys({
      {"Ctrl+c", {{0, "\x1b[27;5;99~"}}, 3, ""},
      {"Ctrl+space", {{0, "\x1b[27;5;32~"}}, 0, ""},
      {"Ctrl+?", {{0, "\x1b[27;5;63~"}}, 127, ""},
      {"Ctrl+1", {{0, "\x1b[27;5;49~"}}, 49, ""},
      {"Ctrl+Enter", {{0, "\x1b[27;5;13~"}}, 13, ""},
      {"Ctrl+Tab", {{0, "\x1b[27;5;9~"}}, 9, ""},
      {"Shift+Enter", {{0, "\x1b[27;2;13~"}}, 13, ""},
      {"Shift+a", {{0, "\x1b[27;2;65~"}}, 65, ""},
      {"Shift+a with Caps Lock, its code as typed",
       {{0, "\x1b[27;2;97~"}},
       97,
       ""},
      {"Alt+a", {{0, "\x1b[27;3;97~"}}, 97, ""},
      {"Ctrl+Alt+Shift+z", {{0, "\x1b[27;8;122~"}}, 26, ""},
      {"Ctrl+Escape", {{0, "\x1b[27;5;27~"}}, 27, ""},
      // xterm's table goes on past _ to the signs after the small letters.
      {"Ctrl+{", {{0, "\x1b[27;5;123~"}}, 27, ""},
      {"Ctrl+|", {{0, "\x1b[27;5;124~"}}, 28, ""},
      {"Ctrl+}", {{0, "\x1b[27;5;125~"}}, 29, ""},
      {"Ctrl+~", {{0, "\x1b[27;5;126~"}}, 30, ""},
      {"Ctrl+e grave", {{0, "\x1b[27;5;232~"}}, -24, ""},
      {"Ctrl+euro sign", {{0, "\x1b[27;5;8364~"}}, 63, ""},
      {"private use", {{0, "\x1b[27;5;57344~"}}, 0, ""},
      {"empty modifiers", {{0, "\x1b[27;;99~"}}, 99, ""},
      {"Ctrl+c then Up", {{0, "\x1b[27;5;99~\x1b[A"}}, 3, "\x1b[A"},
  });
}

// With every flag on, one keystroke becomes several sequences. Reading one key has to pass over
// the modifier presses before it, return at the key's own press and touch nothing after that. The
// expected rest therefore includes bursts that the terminal sends only later.
TEST(TerminalDecoder, ReadsEachKeyAsKittySendsItWithEveryFlagPushed) {
  // Captured from kitty 0.26.5 after CSI > 31 u, one burst for each write
  // it made: the key's press, the modifiers' presses and releases around
  // it, and its release, which the program leaves unread.
  const std::string shift = "\x1b[57441u";
  // The 2 is 1 plus the Shift bit: the release of a modifier is sent with that modifier still
  // counted as held. The 3 after the colon is the event type for a release.
  const std::string shiftUp = "\x1b[57441;2:3u";
  // Where Shift is pressed while Control is down, the rows spell out 57441;5 instead of using the
  // shift string, since the modifiers number then carries Ctrl.
  const std::string ctrl = "\x1b[57442u";
  // Here 5 is 1 plus 4 for Ctrl. It fits only when Control is the last modifier held; with Alt
  // still down the release carries 7, and the row for Ctrl+Alt+a writes it in full.
  const std::string ctrlUp = "\x1b[57442;5:3u";
  // In Shift+a the press of Shift gives nothing, then 97:65;2;65 gives the code, the shifted key,
  // Shift and the text, and the result is 65. In Ctrl+c there is no text, so 99 with Ctrl gives 3.
  // Keypad 1 has a code of its own, 57400, and its 49 comes from the text; the keypad's Enter has
  // no text and gets 13 from its code. A held key gives one value for the press and leaves the
  // repeats, which are further keys for later reads.
  expectKeys({
      {"a", {{0, "\x1b[97;;97u"}, {6, "\x1b[97;1:3u"}}, 97, "\x1b[97;1:3u"},
      {"Shift+a",
       {{0, shift}, {6, "\x1b[97:65;2;65u"}, {6, shiftUp}, {6, "\x1b[97;1:3u"}},
       65,
       shiftUp + "\x1b[97;1:3u"},
      {"Shift+1",
       {{0, shift}, {6, "\x1b[49:33;2;33u"}, {6, shiftUp}, {6, "\x1b[49;1:3u"}},
       33,
       shiftUp + "\x1b[49;1:3u"},
      {"Shift+2",
       {{0, shift}, {6, "\x1b[50:64;2;64u"}, {6, shiftUp}, {6, "\x1b[50;1:3u"}},
       64,
       shiftUp + "\x1b[50;1:3u"},
      {"Ctrl+c",
       {{0, ctrl}, {6, "\x1b[99;5u"}, {6, ctrlUp}, {6, "\x1b[99;1:3u"}},
       3,
       ctrlUp + "\x1b[99;1:3u"},
      {"Ctrl+z",
       {{0, ctrl}, {6, "\x1b[122;5u"}, {6, ctrlUp}, {6, "\x1b[122;1:3u"}},
       26,
       ctrlUp + "\x1b[122;1:3u"},
      {"Ctrl+Shift+c",
       {{0, ctrl},
        {6, "\x1b[57441;5u"},
        {6, "\x1b[99:67;6u"},
        {6, "\x1b[57441;6:3u"},
        {0, ctrlUp},
        {12, "\x1b[99;1:3u"}},
       3,
       "\x1b[57441;6:3u" + ctrlUp + "\x1b[99;1:3u"},
      {"Ctrl+Shift+2",
       {{0, ctrl},
        {6, "\x1b[57441;5u"},
        {6, "\x1b[50:64;6u"},
        {6, "\x1b[57441;6:3u" + ctrlUp},
        {12, "\x1b[50;1:3u"}},
       0,
       "\x1b[57441;6:3u" + ctrlUp + "\x1b[50;1:3u"},
      {"Alt+a",
       {{0, "\x1b[57443u"},
        {6, "\x1b[97;3u"},
        {6, "\x1b[57443;3:3u"},
        {6, "\x1b[97;1:3u"}},
       97,
       "\x1b[57443;3:3u\x1b[97;1:3u"},
      {"Ctrl+Alt+a",
       {{0, ctrl},
        {6, "\x1b[57443;5u"},
        {6, "\x1b[97;7u"},
        {6, "\x1b[57442;7:3u"},
        {0, "\x1b[57443;3:3u"},
        {12, "\x1b[97;1:3u"}},
       1,
       "\x1b[57442;7:3u\x1b[57443;3:3u\x1b[97;1:3u"},
      {"Tab", {{0, "\x1b[9u"}, {6, "\x1b[9;1:3u"}}, 9, "\x1b[9;1:3u"},
      {"Shift+Tab",
       {{0, shift}, {10, "\x1b[9;2u"}, {4, shiftUp}, {4, "\x1b[9;1:3u"}},
       9,
       shiftUp + "\x1b[9;1:3u"},
      {"Escape", {{0, "\x1b[27u"}, {4, "\x1b[27;1:3u"}}, 27, "\x1b[27;1:3u"},
      {"Enter", {{0, "\x1b[13u"}, {6, "\x1b[13;1:3u"}}, 13, "\x1b[13;1:3u"},
      {"Backspace",
       {{0, "\x1b[127u"}, {6, "\x1b[127;1:3u"}},
       127,
       "\x1b[127;1:3u"},
      {"Up", {{0, "\x1b[A"}, {8, "\x1b[1;1:3A"}}, 0, "\x1b[1;1:3A"},
      {"Home", {{0, "\x1b[H"}, {7, "\x1b[1;1:3H"}}, 0, "\x1b[1;1:3H"},
      {"F1", {{0, "\x1b[P"}, {7, "\x1b[1;1:3P"}}, 0, "\x1b[1;1:3P"},
      {"F5", {{0, "\x1b[15~"}, {6, "\x1b[15;1:3~"}}, 0, "\x1b[15;1:3~"},
      {"Shift+F5",
       {{0, shift}, {6, "\x1b[15;2~"}, {8, shiftUp}, {7, "\x1b[15;1:3~"}},
       0,
       shiftUp + "\x1b[15;1:3~"},
      {"Ctrl+Up",
       {{0, ctrl}, {6, "\x1b[1;5A"}, {7, ctrlUp}, {6, "\x1b[1;1:3A"}},
       0,
       ctrlUp + "\x1b[1;1:3A"},
      {"Menu",
       {{0, "\x1b[57363u"}, {8, "\x1b[57363;1:3u"}},
       0,
       "\x1b[57363;1:3u"},
      {"keypad 1, Num Lock on",
       {{0, "\x1b[57400;129;49u"}, {6, "\x1b[57400;129:3u"}},
       49,
       "\x1b[57400;129:3u"},
      {"keypad +, Num Lock on",
       {{0, "\x1b[57413;129;43u"}, {2, "\x1b[57413;129:3u"}},
       43,
       "\x1b[57413;129:3u"},
      {"keypad Enter, Num Lock on",
       {{0, "\x1b[57414;129u"}, {9, "\x1b[57414;129:3u"}},
       13,
       "\x1b[57414;129:3u"},
      {"a held down, repeating",
       {{0, "\x1b[97;;97u"},
        {655, "\x1b[97;1:2;97u"},
        {41, "\x1b[97;1:2;97u"},
        {37, "\x1b[97;1:3u"}},
       97,
       "\x1b[97;1:2;97u\x1b[97;1:2;97u\x1b[97;1:3u"},
  });
}

// A modifier pressed alone must not end the wait, nor may its release. Giving 0 for either would
// look to the program like a function key that the user never pressed.
TEST(TerminalDecoder, WaitsOnThroughAModifierAloneAsKittySendsIt) {
  // Captured from kitty 0.26.5 after CSI > 31 u: a modifier or lock key
  // pressed and released alone, then, as long after as it takes, a.
  const std::string a = "\x1b[97;;97u";
  // Each entry is a press and its release. The lock keys show why the modifiers number cannot be
  // used to recognise them: Caps Lock is pressed with no number when it goes on, but with 65,
  // which is 1 plus 64, when it goes off. Num Lock's release carries 129, 1 plus 128, and Scroll
  // Lock has no bit at all.
  const std::vector<std::vector<std::string>> alone = {
      {"\x1b[57441u", "\x1b[57441;2:3u"},      // Shift
      {"\x1b[57442u", "\x1b[57442;5:3u"},      // Control
      {"\x1b[57443u", "\x1b[57443;3:3u"},      // Alt
      {"\x1b[57444u", "\x1b[57444;9:3u"},      // Super
      {"\x1b[57453u", "\x1b[57453;1:3u"},      // ISO Level 3 Shift
      {"\x1b[57358u", "\x1b[57358;65:3u"},     // Caps Lock, turned on
      {"\x1b[57358;65u", "\x1b[57358;65:3u"},  // Caps Lock, turned off
      {"\x1b[57360u", "\x1b[57360;129:3u"},    // Num Lock, turned on
      {"\x1b[57359u", "\x1b[57359;1:3u"},      // Scroll Lock
  };
  std::vector<Case> cases;
  for (const std::vector<std::string>& key : alone) {
    // A quick tap followed by a long silence. The wait after a passed-over key has to last as long
    // as the wait for a first byte, and not be cut short like the wait for the rest of a sequence.
    // The press serves as the case's name.
    cases.push_back({key[0], {{0, key[0]}, {6, key[1]}, {5000, a}}, 97, ""});
    // The opposite timing: a long hold, then the key almost at once after the release. The x in
    // the same burst checks that the read stops at the a once it has skipped the two sequences
    // before it. This case is named after the release.
    cases.push_back(
        {key[1], {{0, key[0]}, {800, key[1]}, {1, a + "x"}}, 97, "x"});
  }
  // The same modifier pressed twice, once for nothing and once for a key. Skipping must work more
  // than once in a single read, and the first press must leave no trace: the 65 comes from the
  // last sequence alone.
  cases.push_back({"Shift held for a while, then Shift+a",
                   {{0, "\x1b[57441u"},
                    {821, "\x1b[57441;2:3u"},
                    {600, "\x1b[57441u"},
                    {6, "\x1b[97:65;2;65u"}},
                   65,
                   ""});
  expectKeys(cases);
}

// With a single flag the terminal mixes plain bytes and sequences, so both kinds have to be read
// without knowing which flag is on. Num Lock puts 129 in the modifiers even of a key like Up,
// which must still give 0. Under event types, the second tab or carriage return is an ordinary
// byte with nothing to mark it as a release, so it stays for the next read, where it counts as a
// key.
TEST(TerminalDecoder, ReadsEachKeyAsKittySendsItWithOneFlagPushed) {
  // Captured from kitty 0.26.5, with Num Lock on (128 in the modifiers).
  expectKeys({
      // CSI > 1 u: disambiguate escape codes.
      {"disambiguate: Shift+Tab", {{0, "\x1b[9;2u"}}, 9, ""},
      {"disambiguate: keypad Enter", {{0, "\x1b[57414u"}}, 13, ""},
      {"disambiguate: Shift+a", {{0, "A"}}, 65, ""},
      {"disambiguate: Up", {{0, "\x1b[1;129A"}}, 0, ""},
      // CSI > 2 u: report event types. A key that makes text sends it, and
      // this kitty sends the release of Tab and Enter as the key again.
      {"event types: Shift+Tab", {{0, "\x1b[9;2u"}, {10, "\t"}}, 9, "\t"},
      {"event types: keypad Enter", {{0, "\r"}, {1, "\r"}}, 13, "\r"},
      {"event types: keypad 1",
       {{0, "1"}, {7, "\x1b[57400;129:3u"}},
       49,
       "\x1b[57400;129:3u"},
      {"event types: Shift+a",
       {{0, "A"}, {12, "\x1b[97;129:3u"}},
       65,
       "\x1b[97;129:3u"},
      {"event types: Up",
       {{0, "\x1b[1;129A"}, {6, "\x1b[1;129:3A"}},
       0,
       "\x1b[1;129:3A"},
      // No flags: the legacy encoding.
      {"legacy: Shift+Tab", {{0, "\x1b[Z"}}, 9, ""},
  });
}

// The codes form two separate runs, 57358 to 57360 for the locks and 57441 to 57454 for the
// modifiers. They lie in the private use area, whose other keys end the wait with 0, so they have
// to be told apart before that rule applies.
TEST(TerminalDecoder, TakesAModifierOrLockKeyPressedAloneAsNoKey) {
  // kitty's codes for them, from its protocol's table of functional keys:
  // each is pressed, then x, which ends the wait.
  const std::vector<std::pair<const char*, const char*>> keys = {
      {"left Shift", "57441"},        {"left Control", "57442"},
      {"left Alt", "57443"},          {"left Super", "57444"},
      {"left Hyper", "57445"},        {"left Meta", "57446"},
      {"right Shift", "57447"},       {"right Control", "57448"},
      {"right Alt", "57449"},         {"right Super", "57450"},
      {"right Hyper", "57451"},       {"right Meta", "57452"},
      {"ISO Level 3 Shift", "57453"}, {"ISO Level 5 Shift", "57454"},
      {"Caps Lock", "57358"},         {"Scroll Lock", "57359"},
      {"Num Lock", "57360"},
  };
  // In each case the result must be x and nothing may be left. A modifier taken for a key would
  // give 0 and leave the x unread.
  std::vector<Case> cases;
  for (const auto& [name, code] : keys) {
    // The sequence without its end, so that the modifiers, the event type and the final u can be
    // added in three ways below.
    const std::string press = std::string("\x1b[") + code;
    // The short form, with no event type, counts as a press.
    cases.push_back({name, {{0, press + "u"}, {0, "x"}}, 'x', ""});
    // A press said outright: type 1 after the colon, with 2 for Shift held.
    cases.push_back({name, {{0, press + ";2:1u"}, {0, "x"}}, 'x', ""});
    // Type 2 is a repeat. For an ordinary key that counts as a press, but a modifier held down
    // until it repeats is still no key.
    cases.push_back({name, {{0, press + ";2:2u"}, {0, "x"}}, 'x', ""});
  }
  // The Escape in front belongs to the sequence and must be dropped with it. Kept, it would come
  // out as 27 in place of the x.
  cases.push_back({"Alt by Escape, with Shift",
                   {{0, "\x1b\x1b[57441u"}, {0, "x"}},
                   'x',
                   ""});
  // Three presses and the x arrive in one burst, so skipping must also work without a pause
  // between the sequences. The numbers grow as the modifiers add up: 5 has Ctrl, 7 has Ctrl and
  // Alt.
  cases.push_back({"several at once",
                   {{0, "\x1b[57442u\x1b[57441;5u\x1b[57443;7ux"}},
                   'x',
                   ""});
  // The codes on either side are keys.
  cases.push_back(
      {"Pause, just after the locks", {{0, "\x1b[57361ux"}}, 0, "x"});
  // The other side of the first run. Here 0 is returned and x stays, which shows that the code
  // ended the wait as a function key.
  cases.push_back({"57357, just before them", {{0, "\x1b[57357ux"}}, 0, "x"});
  // The lower neighbour of the second run, 57441 less one.
  cases.push_back(
      {"Mute, just before the modifiers", {{0, "\x1b[57440ux"}}, 0, "x"});
  // The upper neighbour of the second run, 57454 plus one.
  cases.push_back({"57455, just after them", {{0, "\x1b[57455ux"}}, 0, "x"});
  // These codes mean a modifier only in CSI u. In the form that begins with 27 the same number is
  // just a private use code, which gives 0 and ends the wait.
  cases.push_back({"Shift's code as modifyOtherKeys sends a key",
                   {{0, "\x1b[27;2;57441~x"}},
                   0,
                   "x"});
  // The number alone is not enough either: the final byte must be u. Before a tilde this is a
  // function key with an unusual number.
  cases.push_back({"Shift's code before a tilde, as no protocol sends a key",
                   {{0, "\x1b[57441~x"}},
                   0,
                   "x"});
  expectKeys(cases);
}

// The event type is the second part of the modifiers field, after the colon: 1 is a press, 2 a
// repeat and 3 a release. It is judged ahead of the key, so a release is skipped whatever the
// final byte is, and even with no key code or with modifiers 0, which in a press would make the
// sequence malformed and give 0.
TEST(TerminalDecoder, TakesAReleaseAsNoKeyAndARepeatAsAPress) {
  // In most release rows x is the key that must come back. Modifiers 193 are 1 + 64 + 128, both
  // locks, and do not hide the 3. Once a release has been skipped the reader is back at its start:
  // a long silence is waited out, an Escape alone is 27, and a sequence may arrive in pieces. A
  // release that breaks off before its final byte is no release yet and gives 0. In 1::3 the 3 is
  // a third part, so the type is empty and the key is a press.
  expectKeys({
      {"release of a", {{0, "\x1b[97;1:3ux"}}, 'x', ""},
      {"release of a with every field",
       {{0, "\x1b[97:65:97;2:3;65ux"}},
       'x',
       ""},
      {"release with empty modifiers", {{0, "\x1b[97;:3ux"}}, 'x', ""},
      {"release with the lock bits", {{0, "\x1b[97;193:3ux"}}, 'x', ""},
      {"release of Escape", {{0, "\x1b[27;1:3ux"}}, 'x', ""},
      {"release of Up", {{0, "\x1b[1;1:3Ax"}}, 'x', ""},
      {"release of End", {{0, "\x1b[1;1:3Fx"}}, 'x', ""},
      {"release of F1", {{0, "\x1b[1;1:3Px"}}, 'x', ""},
      {"release of F5", {{0, "\x1b[15;1:3~x"}}, 'x', ""},
      {"release of Delete", {{0, "\x1b[3;1:3~x"}}, 'x', ""},
      {"release of Shift+Tab, legacy", {{0, "\x1b[1;2:3Zx"}}, 'x', ""},
      {"release of a private use key", {{0, "\x1b[57376;1:3ux"}}, 'x', ""},
      {"release with no key code", {{0, "\x1b[;1:3ux"}}, 'x', ""},
      {"release with modifiers that are no mask",
       {{0, "\x1b[97;0:3ux"}},
       'x',
       ""},
      {"Alt by Escape, with a release", {{0, "\x1b\x1b[97;1:3ux"}}, 'x', ""},
      {"releases, then a in pieces",
       {{0, "\x1b[97;1:3u\x1b[1;1:3A\x1b"}, {29, "[97"}, {29, "u"}},
       97,
       ""},
      {"release, then the terminal's silence, then a",
       {{0, "\x1b[97;1:3u"}, {60000, "a"}},
       97,
       ""},
      {"release, then Escape alone", {{0, "\x1b[97;1:3u\x1b"}}, 27, ""},
      {"release cut short", {{0, "\x1b[97;1:3"}}, 0, ""},
      {"repeat of a", {{0, "\x1b[97;1:2ux"}}, 97, "x"},
      {"repeat of a with its text", {{0, "\x1b[97;1:2;97ux"}}, 97, "x"},
      {"repeat of Up", {{0, "\x1b[1;1:2Ax"}}, 0, "x"},
      {"repeat of F5", {{0, "\x1b[15;1:2~x"}}, 0, "x"},
      {"press said outright", {{0, "\x1b[97;1:1ux"}}, 97, "x"},
      {"empty event type, a press", {{0, "\x1b[97;1:ux"}}, 97, "x"},
      {"a later sub-parameter is not the type",
       {{0, "\x1b[97;1::3ux"}},
       97,
       "x"},
  });
}

// The value 4294967299 is 2^32 + 3. Kept in 32 bits it would wrap to 3 and pass for a release, and
// the read would return x instead of 0. A letter in the type's place is itself a final byte, so
// the sequence ends there and the u after it is left over. The check also comes before the one for
// modifier keys: Shift alone with type 4 gives 0 and is not skipped.
TEST(TerminalDecoder, TakesAnEventTypeNoneOfKittysAsAMalformedSequence) {
  // The protocol has types 1 to 3 only. Another one is no press or release
  // that can be told, so it ends the wait as a key that cannot be read
  // does, whole, with 0, rather than leave the user waiting.
  expectKeys({
      {"type 0", {{0, "\x1b[97;1:0ux"}}, 0, "x"},
      {"type 4", {{0, "\x1b[97;1:4ux"}}, 0, "x"},
      {"type 99", {{0, "\x1b[97;1:99ux"}}, 0, "x"},
      {"type 2^32 + 3", {{0, "\x1b[97;1:4294967299ux"}}, 0, "x"},
      {"type past the bound", {{0, "\x1b[97;1:99999999999999ux"}}, 0, "x"},
      {"a letter for the type, which ends the sequence",
       {{0, "\x1b[97;1:au"}},
       0,
       "u"},
      {"type 4 with Up", {{0, "\x1b[1;1:4Ax"}}, 0, "x"},
      {"type 4 with Shift alone", {{0, "\x1b[57441;1:4ux"}}, 0, "x"},
      {"type 0 with Shift+Tab", {{0, "\x1b[1;2:0Zx"}}, 0, "x"},
  });
}

// The fields are code:shifted:base ; modifiers:type ; text. Text wins when present, even with Ctrl
// held: 113;7;64 gives 64 and not the 17 of Ctrl+q. Without text, the shifted key is used if Shift
// is held, and only then the code, made a capital by Shift itself. The base layout key counts only
// with Ctrl. Malformed modifiers come before all of this, so text after modifiers 0 still gives 0.
TEST(TerminalDecoder, TakesTheCharacterFromTheTextThenTheShiftedKey) {
  // Caps Lock undoes Shift for letters. Modifiers 66 are 1 + 1 + 64, so 97:65 becomes small again,
  // 97, while 49:33 stays 33 because a sign has no case. In Latin-1, 192 goes back to 224, which
  // is -32, but 215 and 247 lie 32 apart like a pair of letters and are signs, so they must be
  // left alone. The pair 255:376 goes back to 255 although its capital is past Latin-1. With
  // modifiers 65, Caps Lock alone, the shifted key is not used.
  expectKeys({
      {"Shift+a with its text", {{0, "\x1b[97;2;65u"}}, 65, ""},
      {"Alt+a with its text, a ring", {{0, "\x1b[97;;229u"}}, -27, ""},
      {"text with no key", {{0, "\x1b[0;;229u"}}, -27, ""},
      {"text of two code points, the first taken",
       {{0, "\x1b[0;;101:769u"}},
       101,
       ""},
      {"text past Latin-1", {{0, "\x1b[1089;;1089u"}}, 63, ""},
      {"text as typed with Ctrl held, AltGr+q on a German layout",
       {{0, "\x1b[113;7;64u"}},
       64,
       ""},
      {"text over the shifted key", {{0, "\x1b[49:33;2;49u"}}, 49, ""},
      {"text past U+10FFFF", {{0, "\x1b[97;;1114112u"}}, 0, ""},
      {"text in a private use area", {{0, "\x1b[97;;57344u"}}, 0, ""},
      {"empty text, then Shift's capital", {{0, "\x1b[97;2;u"}}, 65, ""},
      {"text after malformed modifiers", {{0, "\x1b[97;0;65u"}}, 0, ""},
      {"Shift+1 as its shifted key", {{0, "\x1b[49:33;2u"}}, 33, ""},
      {"Shift+a as its shifted key", {{0, "\x1b[97:65;2u"}}, 65, ""},
      {"Shift+e grave as its shifted key", {{0, "\x1b[232:200;2u"}}, -56, ""},
      // A layout where Shift with u diaeresis types a small e grave: the
      // shifted key is what Shift made, and is not made a capital again.
      {"Shift+u diaeresis as its shifted key, a small e grave",
       {{0, "\x1b[252:232;2u"}},
       -24,
       ""},
      {"Alt+Shift+u diaeresis as its shifted key, a small e grave",
       {{0, "\x1b[252:232;4u"}},
       -24,
       ""},
      {"shifted key without Shift", {{0, "\x1b[49:33u"}}, 49, ""},
      {"shifted key with Caps Lock alone", {{0, "\x1b[49:33;65u"}}, 49, ""},
      {"Ctrl+Shift+a", {{0, "\x1b[97:65;6u"}}, 1, ""},
      {"Ctrl+Shift+2, Ctrl+@", {{0, "\x1b[50:64;6u"}}, 0, ""},
      {"Ctrl+Shift+/, Ctrl+?", {{0, "\x1b[47:63;6u"}}, 127, ""},
      {"Alt+Shift+1", {{0, "\x1b[49:33;4u"}}, 33, ""},
      {"empty shifted key, Shift's capital", {{0, "\x1b[97::97;2u"}}, 65, ""},
      {"Ctrl with the base layout key, Ctrl+Cyrillic es on the C key",
       {{0, "\x1b[1089::99;5u"}},
       3,
       ""},
      {"Ctrl+Shift with the base layout key, Cyrillic capital es",
       {{0, "\x1b[1089:1057:99;6u"}},
       3,
       ""},
      {"Cyrillic es with its base layout key, no Ctrl",
       {{0, "\x1b[1089::99u"}},
       63,
       ""},
      {"Ctrl+a, its own code before the base layout key's, French q",
       {{0, "\x1b[97::113;5u"}},
       1,
       ""},
      {"Ctrl+o diaeresis on the ; key, neither with a control code: the ;",
       {{0, "\x1b[246::59;5u"}},
       ';',
       ""},
      {"Caps Lock with Shift+a, its shifted key small again",
       {{0, "\x1b[97:65;66u"}},
       97,
       ""},
      {"Caps Lock with Shift+1, its shifted key",
       {{0, "\x1b[49:33;66u"}},
       33,
       ""},
      // Latin-1's shifted keys: a capital made small again, a sign or a
      // letter with no capital left as it is.
      {"Caps Lock with Shift, a capital A grave small again",
       {{0, "\x1b[224:192;66u"}},
       -32,
       ""},
      {"Caps Lock with Shift, the multiplication sign, no letter",
       {{0, "\x1b[247:215;66u"}},
       -41,
       ""},
      {"Caps Lock with Shift, the division sign, no letter",
       {{0, "\x1b[215:247;66u"}},
       -9,
       ""},
      {"Caps Lock with Shift, a capital y diaeresis small again",
       {{0, "\x1b[255:376;66u"}},
       -1,
       ""},
      {"Caps Lock with Shift, a sharp s, which has no capital",
       {{0, "\x1b[223:223;66u"}},
       -33,
       ""},
  });
}

// The section sign is 167, beyond ASCII, so its base layout key 96 is taken, and since CSI u gives
// that key no control code the result is the backquote itself. The full stop in 46::47 is ASCII
// and keeps its own value; taking the base layout key there would give 31, the control code of the
// slash. The letter with code 1105 has no base layout key to fall back on and becomes a question
// mark like other characters past Latin-1.
TEST(TerminalDecoder,
     GivesCtrlOnAKeyBeyondAsciiAsItsBaseLayoutKeysLegacyBytes) {
  // As kitty's legacy bytes give the same keystroke: a character beyond
  // ASCII takes its base layout key as Ctrl makes it, its control code or
  // the key itself; an ASCII character keeps its own, wherever it stands.
  expectKeys({
      {"Ctrl+be, Russian, on the , key", {{0, "\x1b[1073::44;5u"}}, ',', ""},
      {"Ctrl+section sign, Swiss, on the ` key",
       {{0, "\x1b[167::96;5u"}},
       '`',
       ""},
      {"Ctrl+a grave, French, on the 0 key", {{0, "\x1b[224::48;5u"}}, '0', ""},
      {"Ctrl+io, Russian, on the ` key", {{0, "\x1b[1105::96;5u"}}, '`', ""},
      {"Ctrl+., Russian, on the / key", {{0, "\x1b[46::47;5u"}}, '.', ""},
      {"Ctrl+es, Russian, on the c key: its control code",
       {{0, "\x1b[1089::99;5u"}},
       3,
       ""},
      {"Ctrl+u diaeresis, German, on the [ key: its control code",
       {{0, "\x1b[252::91;5u"}},
       27,
       ""},
      {"Ctrl+io with no base layout key sent: itself, unshown",
       {{0, "\x1b[1105;5u"}},
       '?',
       ""},
  });
}

// In 232::91;3 the mask is 2, Alt without Ctrl, so the base layout key 91 is not looked at and 232
// gives -24. In 97;67 the mask is 66, Alt and Caps Lock, and the lock makes the capital. These two
// are kept out of the table of forms that must agree with the plain bytes, because here they do
// not.
TEST(TerminalDecoder, KeepsTheCharacterTypedWhereLegacyBytesLoseIt) {
  // Two keys whose value under kitty's protocol is not that of kitty's own
  // bytes for them with no protocol on, which lose the character typed:
  // Alt+e grave on the Italian layout's [ key, whose legacy bytes are
  // ESC [, and Alt+a with Caps Lock, whose legacy bytes are ESC a. Both
  // forms, and the legacy bytes, as kitty 0.26.5 sent them under Xvfb,
  // with flags 5 and 1 pushed.
  expectKeys({
      {"Alt+e grave, Italian, on the [ key: e grave, not the [",
       {{0, "\x1b[232::91;3u"}},
       -24,
       ""},
      {"Alt+a with Caps Lock: A, not a", {{0, "\x1b[97;67u"}}, 'A', ""},
  });
}

// The keypad runs from 57399 to 57416 inside the private use area, where a code would otherwise
// give 0. The digits come first and in order, so 57404 is 57404 - 57399 = 5 places after the
// character 0, and gives 5. The signs after them follow no such sum, and Enter stands among them
// with 13.
TEST(TerminalDecoder, ReadsKittysKeypadAsItsCharacters) {
  // Ctrl changes none of the keypad keys tested with it: 0 stays the digit and Enter stays 13. The
  // codes on both sides, 57398 and 57417, are function keys and give 0. As with the modifiers, the
  // codes mean this in CSI u only, so the keypad's Enter in the form that begins with 27 gives 0.
  expectKeys({
      {"0", {{0, "\x1b[57399u"}}, '0', ""},
      {"5", {{0, "\x1b[57404u"}}, '5', ""},
      {"9", {{0, "\x1b[57408u"}}, '9', ""},
      {".", {{0, "\x1b[57409u"}}, '.', ""},
      {"/", {{0, "\x1b[57410u"}}, '/', ""},
      {"*", {{0, "\x1b[57411u"}}, '*', ""},
      {"-", {{0, "\x1b[57412u"}}, '-', ""},
      {"+", {{0, "\x1b[57413u"}}, '+', ""},
      {"Enter", {{0, "\x1b[57414u"}}, 13, ""},
      {"=", {{0, "\x1b[57415u"}}, '=', ""},
      {"separator", {{0, "\x1b[57416u"}}, ',', ""},
      {"Ctrl+Enter", {{0, "\x1b[57414;5u"}}, 13, ""},
      {"Ctrl+0", {{0, "\x1b[57399;5u"}}, '0', ""},
      {"F35, just before", {{0, "\x1b[57398u"}}, 0, ""},
      {"Left, just after", {{0, "\x1b[57417u"}}, 0, ""},
      {"Begin", {{0, "\x1b[57427u"}}, 0, ""},
      {"a keypad code as modifyOtherKeys sends a key",
       {{0, "\x1b[27;5;57414~"}},
       0,
       ""},
  });
}

// Shift+Tab has no character of its own, and a final Z carries no code from which 9 could be
// worked out, so that final needs a rule of its own. Its modifiers are of no account: with 2, with
// 6 or with none the value is the same. The rule holds only for a plain sequence; with a private
// marker, a Z means something else and gives 0.
TEST(TerminalDecoder, GivesShiftTabTabsValueInEveryForm) {
  expectKeys({
      {"CSI Z, as xterm sends it", {{0, "\x1b[Z"}}, 9, ""},
      {"CSI Z with Shift", {{0, "\x1b[1;2Z"}}, 9, ""},
      {"CSI Z with Ctrl+Shift", {{0, "\x1b[1;6Z"}}, 9, ""},
      {"Alt by Escape, with CSI Z", {{0, "\x1b\x1b[Z"}}, 9, ""},
      {"CSI Z, then x", {{0, "\x1b[Zx"}}, 9, "x"},
      {"kitty's Shift+Tab", {{0, "\x1b[9;2u"}}, 9, ""},
      {"kitty's Ctrl+Shift+Tab", {{0, "\x1b[9;6u"}}, 9, ""},
      {"kitty's Alt+Shift+Tab", {{0, "\x1b[9;4u"}}, 9, ""},
      {"modifyOtherKeys Shift+Tab", {{0, "\x1b[27;2;9~"}}, 9, ""},
      {"CSI Z with a private marker", {{0, "\x1b[?Z"}}, 0, ""},
  });
}

// Numbers have to be checked for size before use. The code 4294967395 is 2^32 + 99 and would wrap
// to c; the modifiers 4294967301 are 2^32 + 5 and would wrap to Ctrl. The last two rows fix the
// length of a sequence: ESC [, 27 zeros, 97 and u make 32 bytes and are read, while with one more
// zero the first 32 bytes end before the u. The read then gives 0 and leaves the u and the x.
TEST(TerminalDecoder, TakesAMalformedCodePointSequenceWholeAsZero) {
  // Not one of the forms that carry a character: a function key, however
  // odd, consumed to its final byte.
  expectKeys({
      {"private marker", {{0, "\x1b[?97u"}}, 0, ""},
      {"intermediate byte", {{0, "\x1b[97;5 u"}}, 0, ""},
      {"greater-than marker", {{0, "\x1b[>1u"}}, 0, ""},
      {"modifiers 0", {{0, "\x1b[97;0u"}}, 0, ""},
      {"overlong code", {{0, "\x1b[99999999999999999999u"}}, 0, ""},
      {"overlong modifiers", {{0, "\x1b[99;99999999999999999999u"}}, 0, ""},
      {"modifiers past U+10FFFF", {{0, "\x1b[99;1114113u"}}, 0, ""},
      {"code 2^32 + 99", {{0, "\x1b[4294967395u"}}, 0, ""},
      {"modifiers 2^32 + 5", {{0, "\x1b[99;4294967301u"}}, 0, ""},
      {"modifyOtherKeys without a code", {{0, "\x1b[27;5;~"}}, 0, ""},
      {"modifyOtherKeys with two parameters", {{0, "\x1b[27;5~"}}, 0, ""},
      {"modifyOtherKeys with four parameters", {{0, "\x1b[27;5;99;1~"}}, 0, ""},
      {"modifyOtherKeys with a sub-parameter", {{0, "\x1b[27:1;5;99~"}}, 0, ""},
      {"another first parameter", {{0, "\x1b[28;5;99~"}}, 0, ""},
      {"modifyOtherKeys' parameters before the final A",
       {{0, "\x1b[27;5;99A"}},
       0,
       ""},
      {"modifyOtherKeys' parameters before rxvt's final $",
       {{0, "\x1b[27;5;99$"}},
       0,
       ""},
      {"modifyOtherKeys' parameters before the final ^",
       {{0, "\x1b[27;5;99^"}},
       0,
       ""},
      {"27 alone", {{0, "\x1b[27~"}}, 0, ""},
      {"then x", {{0, "\x1b[?97ux"}}, 0, "x"},
      {"leading zeros up to the bound",
       {{0, "\x1b[" + std::string(27, '0') + "97u"}},
       97,
       ""},
      {"leading zeros past the bound",
       {{0, "\x1b[" + std::string(28, '0') + "97ux"}},
       0,
       "ux"},
  });
}

}  // namespace
}  // namespace terminal
