// The inspector's command line.

#include "options.h"

#include <algorithm>
#include <cctype>

namespace keys {

namespace {

// `text` as a decimal number from 0 to `highest`, written as plainly as it
// can be: digits alone, with no leading zero.
std::optional<int> numberUpTo(const std::string& text, int highest) {
  const bool digits =
      !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
      });
  if (!digits || text.size() > std::to_string(highest).size() ||
      (text.size() > 1 && text[0] == '0')) {
    return std::nullopt;
  }
  const int number = std::stoi(text);
  return number <= highest ? std::optional(number) : std::nullopt;
}

// A protocol's NAME, with its setting where it takes one; nothing for a
// name or a setting that is not one of them.
std::optional<Protocol> protocolNamed(const std::string& name) {
  const std::size_t equals = name.find('=');
  const std::string kind = name.substr(0, equals);
  const std::optional<std::string> setting =
      equals == std::string::npos ? std::nullopt
                                  : std::optional(name.substr(equals + 1));
  if (kind == "kitty") {
    const std::optional<int> flags =
        setting ? numberUpTo(*setting, kKittyFlagsAll) : kKittyFlagsLeftOut;
    return flags ? std::optional(Protocol{Protocol::kKitty, *flags})
                 : std::nullopt;
  }
  if (kind == "modify-other-keys") {
    const std::optional<int> level =
        setting ? numberUpTo(*setting, kModifyOtherKeysHighest)
                : kModifyOtherKeysLeftOut;
    return level ? std::optional(Protocol{Protocol::kModifyOtherKeys, *level})
                 : std::nullopt;
  }
  if (setting) {
    return std::nullopt;
  }
  if (kind == "legacy") {
    return Protocol{Protocol::kLegacy, 0};
  }
  if (kind == "keypad") {
    return Protocol{Protocol::kKeypad, 0};
  }
  return std::nullopt;
}

ReadOptions mistake(const std::string& error) { return {std::nullopt, error}; }

}  // namespace

ReadOptions readOptions(const std::vector<std::string>& arguments) {
  Options options;
  std::optional<Options::Action> action;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const std::string protocolEquals = "--protocol=";
    if (argument == "--help" || argument == "--version") {
      action = action.value_or(argument == "--help" ? Options::kHelp
                                                    : Options::kVersion);
    } else if (argument == "--json") {
      options.json = true;
    } else if (argument == "--protocol" ||
               argument.rfind(protocolEquals, 0) == 0) {
      std::string name;
      if (argument == "--protocol") {
        if (i + 1 == arguments.size()) {
          return mistake("--protocol needs a NAME");
        }
        name = arguments[++i];
      } else {
        name = argument.substr(protocolEquals.size());
      }
      const std::optional<Protocol> protocol = protocolNamed(name);
      if (!protocol) {
        return mistake("no protocol " + name);
      }
      options.protocol = *protocol;
    } else {
      return mistake("no option " + argument);
    }
  }
  options.action = action.value_or(Options::kInspect);
  return {options, ""};
}

const char* usageText() {
  return "usage: queue-demo-keys [--json] [--protocol NAME]\n"
         "       queue-demo-keys --help | --version\n"
         "NAME: legacy, kitty[=FLAGS], modify-other-keys[=LEVEL], keypad\n";
}

const char* helpText() {
  return "usage: queue-demo-keys [--json] [--protocol NAME]\n"
         "       queue-demo-keys --help | --version\n"
         "\n"
         "Reads keys from the terminal until Ctrl+D and shows, for each, the\n"
         "bytes the terminal sent, each decision of queue-demo's decoder, and\n"
         "the value queue-demo would end with.\n"
         "\n"
         "  --json           one JSON object a line, with bytes, steps and\n"
         "                   value (null for what is no key press)\n"
         "  --protocol NAME  asks the terminal to send keys so for the\n"
         "                   session, and undoes it at its end:\n"
         "      legacy                   what the terminal sends unasked\n"
         "      kitty[=FLAGS]            kitty's keyboard protocol, flags\n"
         "                               0-31 (1 when left out)\n"
         "      modify-other-keys[=LEVEL]  xterm's modifyOtherKeys, level\n"
         "                               0-2 (2 when left out)\n"
         "      keypad                   the keypad in application mode\n"
         "  --help           shows this\n"
         "  --version        shows the version\n"
         "\n"
         "Exit status: 0 after Ctrl+D; 1 when the terminal or standard output\n"
         "fails; 2 for a mistake on the command line; 3 with no terminal.\n";
}

}  // namespace keys
