// The keys of CSI and SS3 sequences, by final byte.

#include "sequence.h"

#include <optional>

#include "parameters.h"
#include "terminal/named_keys.h"

namespace terminal {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

// The mask of a modifiers parameter, which is 1 plus the mask (left out: no
// modifiers). Nothing for a parameter that is not 1 plus a mask.
std::optional<unsigned int> maskOf(std::optional<char32_t> parameter) {
  const char32_t plusMask = parameter.value_or(1);
  if (plusMask < 1 || plusMask > kLastCodePoint) {
    return std::nullopt;
  }
  return static_cast<unsigned int>(plusMask - 1);
}

// Reads the modifiers field into `key`, where it holds a mask; returns
// whether it does (left out, it holds none, which is a mask too).
bool readModifiers(const Parameters::Field& field, Key& key) {
  const std::optional<unsigned int> mask = maskOf(field.number);
  if (!mask) {
    return false;
  }
  key.modifiers |= *mask;
  key.modifiersParameter = field.number;
  return true;
}

// The event type after the modifiers (CSI 97;1:3u): 1 or none a press, 2 a
// repeat, 3 a release; kitty's protocol has no other. It counts in every
// form, the legacy ones too (CSI 1;1:3A).
bool readEvent(const Parameters& parameters, Key& key) {
  const std::optional<char32_t> type = parameters.fields[1].subs[0];
  if (!type || *type == 1) {
    key.event = Event::kPress;
  } else if (*type == 2) {
    key.event = Event::kRepeat;
  } else if (*type == 3) {
    key.event = Event::kRelease;
  } else {
    key.unknownEvent = *type;
    return false;
  }
  return true;
}

// kitty's form, ESC [ code[:shifted[:base]] [; modifiers[:event] [; text]]
// u. No code, or modifiers that are no mask, are malformed.
void readKittyKey(const Parameters& parameters, Key& key) {
  const auto& [code, modifiers, text] = parameters.fields;
  key.encoding = Encoding::kKitty;
  if (!code.number || !readModifiers(modifiers, key)) {
    key.fault = Fault::kMalformed;
    return;
  }
  key.code = *code.number;
  key.named = namedByKittyCode(key.code);
  key.shifted = code.subs[0];
  key.base = code.subs[1];
  key.text = text.number;
}

// xterm's modifyOtherKeys, ESC [ 27 ; modifiers ; code ~; any other
// sequence with final '~' names its key by its number (ESC [ 15 ~, F5), as
// rxvt's finals '$', '^' and '@' do with Shift, Ctrl and both held.
void readNumberedKey(const Parameters& parameters, unsigned char finalByte,
                     Key& key) {
  const auto& [first, modifiers, code] = parameters.fields;
  if (finalByte == '~' && parameters.count == 3 && !parameters.subParameters &&
      first.number == char32_t{27}) {
    key.encoding = Encoding::kModifyOtherKeys;
    if (!code.number || !readModifiers(modifiers, key)) {
      key.fault = Fault::kMalformed;
      return;
    }
    key.code = *code.number;
    return;
  }
  readModifiers(modifiers, key);
  if (first.number) {
    key.named = namedByFinalByte(Introducer::kNumbered, '~', *first.number);
  }
  switch (finalByte) {
    case '$':
      key.modifiers |= modifier::kShift;
      break;
    case '^':
      key.modifiers |= modifier::kCtrl;
      break;
    case '@':
      key.modifiers |= modifier::kShift | modifier::kCtrl;
      break;
    default:
      break;
  }
}

}  // namespace

void readCsiKey(const unsigned char* parameters, std::size_t size,
                unsigned char finalByte, Key& key) {
  key.form = Form::kCsi;
  key.parametersSize = static_cast<std::uint8_t>(size);
  key.finalByte = finalByte;
  const std::optional<Parameters> read = readParameters(parameters, size);
  if (!read) {
    key.fault = Fault::kNotNumbers;
    return;
  }
  if (!readEvent(*read, key)) {
    key.fault = Fault::kUnknownEvent;
    return;
  }
  switch (finalByte) {
    case 'u':
      readKittyKey(*read, key);
      break;
    case '~':
    case '$':
    case '^':
    case '@':
      readNumberedKey(*read, finalByte, key);
      break;
    case 'Z':  // Shift+Tab, with or without parameters
      key.code = '\t';
      key.modifiers |= modifier::kShift;
      break;
    default:  // the cursor keys, Home, End, F1-F4 and the rest
      readModifiers(read->fields[1], key);
      key.named = namedByFinalByte(Introducer::kCsi, finalByte);
      key.modifiers |= modifiersOfFinalByte(Introducer::kCsi, finalByte);
      break;
  }
}

void readSs3Key(std::size_t parametersSize, unsigned char finalByte, Key& key) {
  key.form = Form::kSs3;
  key.parametersSize = static_cast<std::uint8_t>(parametersSize);
  key.finalByte = finalByte;
  key.named = namedByFinalByte(Introducer::kSs3, finalByte);
  key.modifiers |= modifiersOfFinalByte(Introducer::kSs3, finalByte);
}

}  // namespace terminal
