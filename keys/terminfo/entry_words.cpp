// The words on the entry read, and its JSON object.

#include "entry_words.h"

#include "difference.h"
#include "keys/report.h"

namespace keys::terminfo {

namespace {

// The JSON's "why" is one of these fixed codes, kept apart from whyMissing's prose so that
// rewording a sentence does not change what a program compares against.
const char* codeOf(Missing missing) {
  switch (missing) {
    case Missing::kUnset:
      return "unset";
    case Missing::kEmpty:
      return "empty";
    case Missing::kNotFound:
      return "not_found";
    case Missing::kHardcopy:
      return "hardcopy";
    case Missing::kNoDatabase:
      return "no_database";
  }
  return "";
}

// Why there is no entry, after the words "none" or "No terminfo entry".
std::string whyMissing(const ReadEntry& read) {
  // Empty where no type was asked for; the kUnset and kEmpty sentences do without it.
  const std::string type = read.term.value_or("");
  switch (read.missing) {
    case Missing::kUnset:
      // Each reason brings its own leading comma or space, as callers append it directly: "none"
      // becomes "none, as TERM is not set".
      return ", as TERM is not set";
    case Missing::kEmpty:
      return ", as TERM is empty";
    case Missing::kNotFound:
      return " for " + type +
             ": the database has none of that type, or only a generic one "
             "(gn), which describes no terminal";
    case Missing::kHardcopy:
      return " for " + type +
             " that a program on a screen can use: it describes a printing "
             "terminal (hc)";
    case Missing::kNoDatabase:
      return " for " + type +
             ": setupterm could not search the database (its error -1: "
             "none was found, or the name is too long to look up)";
  }
  return "";
}

// Whether the entry's type names another terminal than the one that said
// its name; none where either is missing.
std::optional<bool> anotherTerminal(
    const ReadEntry& read, const std::optional<std::string>& terminalName) {
  // None is kept apart from false, which says that the two were compared and no other terminal was
  // found.
  if (!read.entry || !terminalName) {
    return std::nullopt;
  }
  return namesAnotherTerminal(read.entry->term, *terminalName);
}

// The fields of the "terminfo" object, with no braces.
std::string entryFields(const ReadEntry& read) {
  // A bare null for an unset TERM, so that it differs from one set to an empty string.
  const std::string term = read.term ? jsonString(*read.term) : "null";
  if (!read.entry) {
    // Both branches write the same four fields and end without a comma, so that probeEntryJson can
    // append its own.
    return R"("term":)" + term + R"(,"found":false,"description":null,"why":)" +
           jsonString(codeOf(read.missing));
  }
  return R"("term":)" + term + R"(,"found":true,"description":)" +
         jsonString(read.entry->description) + R"(,"why":null)";
}

}  // namespace

std::string entryWords(const ReadEntry& read) {
  if (!read.entry) {
    return "No terminfo entry" + whyMissing(read) +
           "; the reports name no key capability";
  }
  return "Terminfo: " + read.entry->term;
}

std::string entryJson(const ReadEntry& read) {
  // The first brace closes the "terminfo" object, the second the whole line's.
  return R"({"terminfo":{)" + entryFields(read) + "}}\n";
}

std::string probeEntryWords(const ReadEntry& read,
                            const std::optional<std::string>& terminalName) {
  if (!read.entry) {
    return "none" + whyMissing(read);
  }
  // An unanswered name reads like a matching one here; only probeEntryJson tells them apart. With
  // "xterm-256color", "XTerm(379)" gives the type alone, "tmux 3.3a" the longer sentence.
  if (!terminalName || !namesAnotherTerminal(read.entry->term, *terminalName)) {
    return read.entry->term;
  }
  return read.entry->term + ", a type that names another terminal than " +
         *terminalName;
}

std::string probeEntryJson(const ReadEntry& read,
                           const std::optional<std::string>& terminalName) {
  const std::optional<bool> another = anotherTerminal(read, terminalName);
  // Stays null where there was no entry or no name to compare.
  std::string json = "null";
  if (another) {
    json = *another ? "true" : "false";
  }
  return "{" + entryFields(read) + R"(,"another_terminal":)" + json + "}";
}

}  // namespace keys::terminfo
