// The inspector's command line.

#include "keys/options.h"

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

// A protocol's NAME, with its setting where it takes one, or why it is
// none: the names, where the name is not one of them; what the setting may
// be, where it is not right.
struct NamedProtocol {
  std::optional<Protocol> protocol;
  std::string error;
};

NamedProtocol protocolNamed(const std::string& name) {
  const std::size_t equals = name.find('=');
  const std::string kind = name.substr(0, equals);
  const std::optional<std::string> setting =
      equals == std::string::npos ? std::nullopt
                                  : std::optional(name.substr(equals + 1));
  const std::string refused = "no protocol " + name + ": ";
  if (kind == "kitty") {
    const std::optional<int> flags =
        setting ? numberUpTo(*setting, kKittyFlagsAll) : kKittyFlagsLeftOut;
    if (!flags) {
      return {std::nullopt, refused + "kitty's flags are a number from 0 to " +
                                std::to_string(kKittyFlagsAll)};
    }
    return {Protocol{Protocol::kKitty, *flags}, ""};
  }
  if (kind == "modify-other-keys") {
    const std::optional<int> level =
        setting ? numberUpTo(*setting, kModifyOtherKeysHighest)
                : kModifyOtherKeysLeftOut;
    if (!level) {
      return {std::nullopt,
              refused + "modifyOtherKeys' level is a number from 0 to " +
                  std::to_string(kModifyOtherKeysHighest)};
    }
    return {Protocol{Protocol::kModifyOtherKeys, *level}, ""};
  }
  if (kind == "legacy" || kind == "keypad") {
    if (setting) {
      return {std::nullopt, refused + kind + " takes no setting"};
    }
    return {
        Protocol{kind == "legacy" ? Protocol::kLegacy : Protocol::kKeypad, 0},
        ""};
  }
  return {std::nullopt, refused + "the names are " + protocolNames()};
}

ReadOptions mistake(const std::string& error) { return {std::nullopt, error}; }

// Where arguments[i] is `option`, its NAME, the next argument (i moved on
// to it), or where it is `option`=NAME, that NAME; "" where there is none.
// Not `option`: none.
std::optional<std::string> nameFor(const std::string& option,
                                   const std::vector<std::string>& arguments,
                                   std::size_t& i) {
  const std::string& argument = arguments[i];
  if (argument == option) {
    return i + 1 == arguments.size() ? "" : arguments[++i];
  }
  if (argument.rfind(option + "=", 0) == 0) {
    return argument.substr(option.size() + 1);
  }
  return std::nullopt;
}

}  // namespace

ReadOptions readOptions(const std::vector<std::string>& arguments) {
  Options options;
  std::optional<Options::Action> action;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h" || argument == "--version") {
      action = action.value_or(argument == "--version" ? Options::kVersion
                                                       : Options::kHelp);
    } else if (argument == "--json") {
      options.json = true;
    } else if (argument == "--probe") {
      options.probe = true;
    } else if (const auto name = nameFor("--protocol", arguments, i)) {
      if (name->empty()) {
        return mistake(std::string("--protocol needs a NAME: ") +
                       protocolNames());
      }
      const NamedProtocol named = protocolNamed(*name);
      if (!named.protocol) {
        return mistake(named.error);
      }
      options.protocol = *named.protocol;
    } else if (const auto term = nameFor("--term", arguments, i)) {
      if (term->empty()) {
        return mistake(
            "--term needs a NAME: a terminal type, as TERM names one");
      }
      options.term = *term;
    } else {
      return mistake("no option " + argument + ": the options are " +
                     optionNames());
    }
  }
  options.action = action.value_or(Options::kInspect);
  return {options, ""};
}

}  // namespace keys
