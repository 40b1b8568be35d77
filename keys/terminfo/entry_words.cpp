// The words on the entry read, and its JSON object.

#include "entry_words.h"

#include "keys/report.h"

namespace keys::terminfo {

namespace {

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

std::string missingWords(const ReadEntry& read) {
  const std::string type = read.term.value_or("");
  switch (read.missing) {
    case Missing::kUnset:
      return "no terminfo entry, as TERM is not set";
    case Missing::kEmpty:
      return "no terminfo entry, as TERM is empty";
    case Missing::kNotFound:
      return "no terminfo entry for " + type +
             ": the database has none of that type, or only a generic one "
             "(gn), which describes no terminal";
    case Missing::kHardcopy:
      return "no terminfo entry for " + type +
             " that a program on a screen can use: it describes a printing "
             "terminal (hc)";
    case Missing::kNoDatabase:
      return "no terminfo entry for " + type +
             ": setupterm could not search the database (its error -1: "
             "none was found, or the name is too long to look up)";
  }
  return "";
}

}  // namespace

std::string entryWords(const ReadEntry& read) {
  if (!read.entry) {
    return missingWords(read) + "; the reports name no key capability";
  }
  const Entry& entry = *read.entry;
  return "terminfo: " + entry.term +
         (entry.description.empty() ? "" : " (" + entry.description + ")");
}

std::string entryJson(const ReadEntry& read) {
  const std::string term = read.term ? jsonString(*read.term) : "null";
  if (!read.entry) {
    return R"({"terminfo":{"term":)" + term +
           R"(,"found":false,"description":null,"why":)" +
           jsonString(codeOf(read.missing)) + "}}\n";
  }
  return R"({"terminfo":{"term":)" + term + R"(,"found":true,"description":)" +
         jsonString(read.entry->description) + R"(,"why":null}})" + "\n";
}

}  // namespace keys::terminfo
