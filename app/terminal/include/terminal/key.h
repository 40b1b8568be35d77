// One key as a terminal sent it, framed from its bytes into plain data:
// what was pressed, with which modifiers, press, repeat or release, and the
// form its bytes came in. What the key is worth is the value rules' to say
// (value.h); the framing only tells what the bytes say.

#ifndef APP_TERMINAL_INCLUDE_TERMINAL_KEY_H
#define APP_TERMINAL_INCLUDE_TERMINAL_KEY_H

#include <cstddef>
#include <cstdint>
#include <optional>

namespace terminal {

// The form of a key's bytes, after the Escapes that stood for Alt.
enum class Form : std::uint8_t {
  kByte,             // one byte 00-7F other than Escape
  kEightBit,         // a byte 80-FF that starts no UTF-8 character
  kUtf8,             // a UTF-8 character
  kBrokenUtf8,       // a UTF-8 lead, and the byte out of range that broke it
  kLeadAlone,        // a UTF-8 lead whose continuations did not come in time
  kEscapeAlone,      // Escape, with nothing after it in time
  kIntroducerAlone,  // ESC [ or ESC O, with nothing after it in time
  kCsi,              // ESC [ parameters final
  kSs3,              // ESC O parameters final
  kLinuxConsole,     // ESC [ [ and one byte, the Linux console's F1-F5
  kIncomplete,       // a sequence whose bytes stopped before its final byte
  kTruncated,        // a sequence still open at the bound of 32 bytes
  kLongKey,          // a CSI sequence in its third parameter past the bound,
                     // read on to its final byte by the reader
};

// Why the parameters of a sequence make no key.
enum class Fault : std::uint8_t {
  kNone,
  kNotNumbers,    // a parameter byte other than a digit, ';' or ':'
  kMalformed,     // no key code, or modifiers that are no mask
  kUnknownEvent,  // an event type none of kitty's
};

// How a sequence encodes a key that types a character.
enum class Encoding : std::uint8_t {
  kLegacy,           // the terminal's own bytes, with no protocol asked for
  kKitty,            // kitty's keyboard protocol, ESC [ ... u
  kModifyOtherKeys,  // xterm's modifyOtherKeys, ESC [ 27 ; modifiers ; code ~
};

// The modifiers of a key, as kitty's keyboard protocol and xterm number them
// in a modifiers parameter (which is 1 plus this mask).
namespace modifier {
inline constexpr unsigned int kShift = 1;
inline constexpr unsigned int kAlt = 2;
inline constexpr unsigned int kCtrl = 4;
inline constexpr unsigned int kSuper = 8;
inline constexpr unsigned int kHyper = 16;
inline constexpr unsigned int kMeta = 32;
inline constexpr unsigned int kCapsLock = 64;
inline constexpr unsigned int kNumLock = 128;
}  // namespace modifier

// A key event's type, as kitty's protocol reports it after the modifiers
// (CSI 97;1:3u); every other form reports presses alone.
enum class Event : std::uint8_t { kPress, kRepeat, kRelease };

// The fields stand in an order that packs them: a key is copied often.
struct Key {
  Form form = Form::kByte;
  // The Escapes before the key that stood for Alt: ESC a is Alt+a.
  std::uint8_t alts = 0;
  // The row of kNamedKeys (named_keys.h) of a key that the bytes name: a
  // cursor, editing, function, keypad, modifier or lock key. A sequence may
  // name none, and a character is none.
  std::optional<std::uint8_t> named;
  Event event = Event::kPress;
  // For a sequence: how it encodes the key, how many parameter bytes came
  // after ESC and the introducer, why the parameters make no key, where
  // they do not, and its final byte, none where its bytes stopped before
  // one came.
  Encoding encoding = Encoding::kLegacy;
  std::uint8_t parametersSize = 0;
  Fault fault = Fault::kNone;
  std::optional<unsigned char> finalByte;
  // What was pressed: the character for a byte, a UTF-8 character and Alt
  // with [ or O; for a sequence, the key's code as it sent it (kitty's code,
  // or modifyOtherKeys' character).
  char32_t code = 0;
  // The event type that a sequence sent after its modifiers where it is
  // none of kitty's (Fault::kUnknownEvent): 4 for CSI 97;1:4u.
  char32_t unknownEvent = 0;
  // The modifiers' mask, Alt's Escapes in it too; and the modifiers
  // parameter that the key sent, where it sent one that is a mask.
  unsigned int modifiers = 0;
  std::optional<char32_t> modifiersParameter;
  // What kitty's protocol sends beside the code, where it does: the key
  // with Shift, the key at the same place on a US keyboard, and the text
  // that the key typed (its first code point).
  std::optional<char32_t> shifted;
  std::optional<char32_t> base;
  std::optional<char32_t> text;
};

}  // namespace terminal

#endif  // APP_TERMINAL_INCLUDE_TERMINAL_KEY_H
