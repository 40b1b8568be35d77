// The plain and the JSON report.

#include "keys/report.h"

#include <array>
#include <cstdio>

#include "keys/notation.h"

namespace keys {

namespace {

std::string milliseconds(double time) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.1f", time);
  return text.data();
}

// The bits of a console key event's control key state, as the console
// defines them, and their names.
std::string controlKeyNames(std::uint32_t state) {
  static constexpr std::array<const char*, 9> kNames = {
      "right Alt", "left Alt",    "right Ctrl", "left Ctrl",   "Shift",
      "Num Lock",  "Scroll Lock", "Caps Lock",  "enhanced key"};
  std::string names;
  for (std::size_t bit = 0; bit < kNames.size(); ++bit) {
    if ((state & (1U << bit)) != 0) {
      names += (names.empty() ? "" : ", ") + std::string(kNames.at(bit));
    }
  }
  return names.empty() ? "none" : names;
}

std::string eventHead(const ConsoleEvent& event) {
  const bool printable = event.character >= 0x21 && event.character <= 0x7E;
  return std::string(event.down ? "down" : "up") + ": virtual key " +
         upperHex(event.virtualKey, 2) + ", scan code " +
         upperHex(event.scanCode, 2) + ", character U+" +
         upperHex(event.character, 4) +
         (printable ? " " + std::string(1, static_cast<char>(event.character))
                    : "") +
         ", control keys " + upperHex(event.controlKeys, 4) + " (" +
         controlKeyNames(event.controlKeys) + "), repeat " +
         std::to_string(event.repeatCount);
}

std::string eventJson(const ConsoleEvent& event) {
  return std::string("{\"down\":") + (event.down ? "true" : "false") +
         ",\"virtual_key\":" + std::to_string(event.virtualKey) +
         ",\"scan_code\":" + std::to_string(event.scanCode) +
         ",\"character\":" + std::to_string(event.character) +
         ",\"control_keys\":" + std::to_string(event.controlKeys) +
         ",\"repeat\":" + std::to_string(event.repeatCount) + "}";
}

// The value's line: a negative one is a character's code as a signed byte.
std::string valueLine(const Report& report) {
  const int value = report.value.value_or(0);
  std::string line = "  value " + std::to_string(value);
  if (value < 0) {
    line += ", the code " + std::to_string(value + 256) + " (" +
            upperHex(static_cast<unsigned int>(value + 256), 2) +
            ") as a signed byte";
  }
  return line + ": " + report.statusCommand + " shows " +
         std::to_string(report.exitStatus) + "\n";
}

// The key's name and the others', as a list: "a", "a or b", "a, b or c".
std::string namesLine(const Report& report) {
  std::string line = report.key;
  const std::size_t others = report.otherKeys.size();
  for (std::size_t i = 0; i < others; ++i) {
    const OtherKey& other = report.otherKeys.at(i);
    line += (i + 1 == others ? " or " : ", ") + other.key +
            (other.where.empty() ? "" : " " + other.where);
  }
  return line;
}

// The last line: the value, or that there is none; after Ctrl+D, no
// program reads either.
std::string endLine(const Report& report) {
  if (report.afterEnd) {
    return report.value ? "  value " + std::to_string(*report.value) +
                              ", but no program reads it after Ctrl+D\n"
                        : "  no key press, and no program reads it after "
                          "Ctrl+D\n";
  }
  return report.value ? valueLine(report)
                      : "  no key press: the wait goes on\n";
}

template <typename Bytes>
std::string byteList(const Bytes& bytes) {
  std::string list;
  for (const auto byte : bytes) {
    list += (list.empty() ? "" : ",") +
            std::to_string(static_cast<unsigned char>(byte));
  }
  return "[" + list + "]";
}

}  // namespace

std::string bytesJson(const std::vector<unsigned char>& bytes) {
  return byteList(bytes);
}

std::string bytesJson(std::string_view bytes) { return byteList(bytes); }

std::string plainReport(const Report& report) {
  std::string text = namesLine(report) + ": ";
  text += report.event ? eventHead(*report.event)
                       : hexOf(report.bytes) + "  " + report.notation;
  text += "\n";
  if (report.afterEnd) {
    text +=
        "  after Ctrl+D, before the protocol is undone: in its encoding, for "
        "no program\n";
  }
  for (const Pause& pause : report.pauses) {
    text += "  " + hexOf({report.bytes.at(pause.before)}) +
            " came after a pause of " + milliseconds(pause.milliseconds) +
            " ms\n";
  }
  for (const std::string& step : report.steps) {
    text += "  " + step + "\n";
  }
  text += endLine(report);
  if (!report.terminfoLine.empty()) {
    text += "  " + report.terminfoLine + "\n";
  }
  if (report.last) {
    text += "  Ctrl+D: the end\n";
  }
  return text;
}

std::string jsonReport(const Report& report) {
  std::string readings =
      "{\"key\":" + jsonString(report.key) + ",\"where\":null}";
  for (const OtherKey& other : report.otherKeys) {
    readings += ",{\"key\":" + jsonString(other.key) + ",\"where\":" +
                (other.where.empty() ? "null" : jsonString(other.where)) + "}";
  }
  std::string json = "{\"key\":" + jsonString(report.key) + ",\"readings\":[" +
                     readings + "],\"bytes\":" + bytesJson(report.bytes);
  if (report.event) {
    json += ",\"event\":" + eventJson(*report.event);
  } else {
    json += ",\"hex\":" + jsonString(hexOf(report.bytes)) +
            ",\"notation\":" + jsonString(report.notation);
    std::string pauses;
    for (const Pause& pause : report.pauses) {
      pauses += std::string(pauses.empty() ? "" : ",") +
                "{\"before\":" + std::to_string(pause.before) +
                ",\"ms\":" + milliseconds(pause.milliseconds) + "}";
    }
    json += ",\"pauses\":[" + pauses + "]";
  }
  std::string steps;
  for (const std::string& step : report.steps) {
    steps += (steps.empty() ? "" : ",") + jsonString(step);
  }
  json += std::string(",\"after_ctrl_d\":") +
          (report.afterEnd ? "true" : "false") + ",\"steps\":[" + steps + "]";
  const std::string value =
      report.value ? std::to_string(*report.value) : "null";
  const std::string status =
      report.value ? std::to_string(report.exitStatus) : "null";
  json += ",\"value\":" + value + ",\"exit_status\":" + status;
  if (!report.terminfoJson.empty()) {
    json += ",\"terminfo\":" + report.terminfoJson;
  }
  return json + "}\n";
}

std::string jsonString(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += {'\\', c};
    } else if (byte < 0x20) {
      json += "\\u" + upperHex(byte, 4);
    } else {
      json += c;
    }
  }
  return json + "\"";
}

}  // namespace keys
