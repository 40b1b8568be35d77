// Keeps the tables on HOW-IT-WORKS.md true. Each row of the step table is
// replayed on a real BoundedQueue, whose slots, count and output must be
// what the row shows, and the column of lines, read from top to bottom, must
// be what the built program writes. Each traced key's bytes, fed to the key
// decoder, must make one key of the value shown, through the very decisions
// that the decoder tells its account. Each excerpt of code must be
// found, as it stands, in the file that the page names before it. The map
// of the files must name every source file of the programs, and only those,
// and each name it gives must be in the files it gives it with; so must
// each name that the glossary gives a word with.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "bounded_queue.h"
#include "captured_output.h"
#include "keystroke_steps.h"
#include "pty_session.h"
#include "scripted_keyboard.h"
#include "terminal/reader.h"
#include "terminal/value.h"
#include "terminal_words.h"

namespace {

// The queue's slots are private; the test reads them from a copy of its
// bytes. That relies on the queue being a plain value whose bytes are its
// two fields in order, five slots and then the count, with no padding.
static_assert(std::is_trivially_copyable_v<BoundedQueue>);
static_assert(std::is_standard_layout_v<BoundedQueue>);
static_assert(sizeof(BoundedQueue) == 6 * sizeof(std::int32_t));

struct Memory {
  std::array<std::int32_t, 5> items;
  std::int32_t count;
};

Memory memoryOf(const BoundedQueue& queue) {
  std::array<std::int32_t, 6> words{};
  std::memcpy(words.data(), &queue, sizeof queue);
  return {{words[0], words[1], words[2], words[3], words[4]}, words[5]};
}

// One row of the table: its line number in the file and its eight cells
// (call, slots 0 to 4, count, line written), without the spaces around them.
struct Row {
  int line;
  std::vector<std::string> cells;
};

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    return "";
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cells of a table line "| a | b |", or none if it is not one.
std::vector<std::string> cellsOf(const std::string& line) {
  if (line.size() < 2 || line.front() != '|' || line.back() != '|') {
    return {};
  }
  std::vector<std::string> cells;
  std::istringstream inner(line.substr(1, line.size() - 2));
  for (std::string cell; std::getline(inner, cell, '|');) {
    cells.push_back(trimmed(cell));
  }
  return cells;
}

// The rows of the table whose header is `header`, in the section under
// `heading` (up to the next heading of its level) of the Markdown file at
// `path`. Fails the test if there is no such section or no such table in it.
std::vector<Row> tableUnder(const std::string& path, const std::string& heading,
                            const std::vector<std::string>& header) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot read " << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    lines.push_back(line);
  }
  const auto found = std::find(lines.begin(), lines.end(), heading);
  EXPECT_NE(found, lines.end()) << "no heading " << heading << " in " << path;
  if (found == lines.end()) {
    return {};
  }
  const std::string level = heading.substr(0, heading.find(' ') + 1);
  const auto sectionEnd = std::find_if(
      found + 1, lines.end(),
      [&](const std::string& text) { return text.rfind(level, 0) == 0; });
  auto line = std::find_if(found, sectionEnd, [&](const std::string& text) {
    return cellsOf(text) == header;
  });
  EXPECT_NE(line, sectionEnd)
      << "no table with the header " << testing::PrintToString(header)
      << " under " << heading;
  if (sectionEnd - line < 2) {
    return {};
  }
  std::vector<Row> rows;
  for (line += 2; line != sectionEnd && !line->empty() && line->front() == '|';
       ++line) {
    rows.push_back(
        {static_cast<int>(line - lines.begin()) + 1, cellsOf(*line)});
  }
  return rows;
}

// The rows of the step table: call, slots 0 to 4, count, line written.
std::vector<Row> stepTable(const std::string& path) {
  return tableUnder(
      path, "## The queue, step by step",
      {"Call", "0", "1", "2", "3", "4", "`count`", "Line written"});
}

// What a "line written" cell says is written: each code span in it is one
// line, spans are parted by <br>, and ␣ stands for a space. An empty cell
// writes nothing. Fails the test on anything else.
std::string writtenBy(const std::string& cell) {
  std::string written;
  std::string rest = cell;
  while (!rest.empty()) {
    const std::size_t end = rest.find('`', 1);
    if (rest.front() != '`' || end == std::string::npos) {
      ADD_FAILURE() << "not a code span: " << rest;
      return written;
    }
    std::string text = rest.substr(1, end - 1);
    for (std::size_t at = text.find("␣"); at != std::string::npos;
         at = text.find("␣")) {
      text.replace(at, std::string("␣").size(), " ");
    }
    written += text + "\n";
    rest = rest.substr(end + 1);
    if (!rest.empty()) {
      if (rest.rfind("<br>", 0) != 0) {
        ADD_FAILURE() << "lines not parted by <br>: " << rest;
        return written;
      }
      rest = rest.substr(std::string("<br>").size());
    }
  }
  return written;
}

// How the table shows slot `slot`: the element it holds, "·" if nothing has
// written it yet, or its old value in brackets. A slot has been written once
// `count` has passed it; the queue was value-initialised, so until then it
// reads 0.
std::string slotCell(const Memory& memory, int slot, std::int32_t highest) {
  const std::int32_t value = memory.items.at(static_cast<std::size_t>(slot));
  if (slot < memory.count) {
    return std::to_string(value);
  }
  if (slot >= highest && value == 0) {
    return "·";
  }
  return "(" + std::to_string(value) + ")";
}

// Reads the table once for each test, and takes what the queue writes on
// standard output.
class StepTable : public ::testing::Test {
 protected:
  StepTable() : rows_(stepTable(HOW_IT_WORKS_MD)) {}

  // What the queue wrote since the last call.
  std::string written() { return captured_.written(); }

  std::vector<Row> rows_;

 private:
  CapturedOutput captured_;
};

TEST_F(StepTable, EachRowIsWhatItsCallDoesToARealQueue) {
  ASSERT_FALSE(rows_.empty());
  BoundedQueue queue{};
  std::int32_t highest = 0;
  for (const Row& row : rows_) {
    SCOPED_TRACE("HOW-IT-WORKS.md line " + std::to_string(row.line));
    ASSERT_EQ(row.cells.size(), 8U);
    const std::string& call = row.cells[0];

    // The call, played as main plays it; `shown` is how the table must show
    // it, and `lines` what it leads to on standard output.
    std::string shown = call;
    std::string lines;
    if (call == "`print()`") {
      queue.print();
      lines = written();
    } else if (call.rfind("`extract()`", 0) == 0 ||
               call.rfind("`isEmpty()`", 0) == 0) {
      // An extraction attempt: main asks isEmpty() first.
      if (queue.isEmpty()) {
        shown = "`isEmpty()` → true";
        lines = "Coda vuota, estrazione non possibile.\n";
      } else {
        const std::int32_t head = queue.extract();
        shown = "`extract()` → " + std::to_string(head);
        lines = written() + "Estratto: " + std::to_string(head) + "\n";
      }
    } else {
      const std::string insert = "`insert(";
      std::int32_t value = 0;
      std::istringstream argument(call.substr(insert.size()));
      ASSERT_TRUE(call.rfind(insert, 0) == 0 && argument >> value)
          << "not a call of the scenario: " << call;
      queue.insert(value);
      shown = "`insert(" + std::to_string(value) + ")`";
      lines = written();
    }
    EXPECT_EQ(call, shown);

    const Memory memory = memoryOf(queue);
    highest = std::max(highest, memory.count);
    for (int slot = 0; slot < 5; ++slot) {
      SCOPED_TRACE("slot " + std::to_string(slot));
      EXPECT_EQ(row.cells.at(static_cast<std::size_t>(slot) + 1),
                slotCell(memory, slot, highest));
    }
    EXPECT_EQ(row.cells[6], std::to_string(memory.count)) << "count";
    EXPECT_EQ(writtenBy(row.cells[7]), lines);
  }
}

TEST_F(StepTable, LinesReadDownAreTheProgramsTranscript) {
  ASSERT_FALSE(rows_.empty());
  std::string lines;
  for (const Row& row : rows_) {
    SCOPED_TRACE("HOW-IT-WORKS.md line " + std::to_string(row.line));
    ASSERT_EQ(row.cells.size(), 8U);
    lines += writtenBy(row.cells[7]);
  }
  const DetachedRun run = runWithoutTerminal(demoCommand(), deadlineIn());
  ASSERT_TRUE(run.status) << "the program did not end; it wrote: "
                          << run.output;
  EXPECT_EQ(lines, run.output);
}

// The bytes of a "Bytes" cell: one code span of hex bytes parted by spaces.
std::vector<unsigned char> bytesOf(const std::string& cell) {
  EXPECT_TRUE(cell.size() > 2 && cell.front() == '`' && cell.back() == '`')
      << "not a code span: " << cell;
  std::istringstream hex(cell.substr(1, cell.size() - 2));
  std::vector<unsigned char> bytes;
  for (unsigned int byte = 0; hex >> std::hex >> byte;) {
    bytes.push_back(static_cast<unsigned char>(byte));
  }
  EXPECT_TRUE(hex.eof()) << "not hex bytes: " << cell;
  return bytes;
}

// The rows of the table of traced keys.
std::vector<Row> keyTraces() {
  return tableUnder(HOW_IT_WORKS_MD, "## One key press, from bytes to value",
                    {"Key", "Bytes", "Through the states", "Value"});
}

TEST(KeyTraces, EachKeyTakesItsBytesAndGivesTheValueShown) {
  const std::vector<Row> rows = keyTraces();
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    SCOPED_TRACE("HOW-IT-WORKS.md line " + std::to_string(row.line));
    ASSERT_EQ(row.cells.size(), 4U);
    const std::vector<unsigned char> bytes = bytesOf(row.cells[1]);
    ScriptedKeyboard keyboard({{0, std::string(bytes.begin(), bytes.end())}});
    EXPECT_EQ(std::to_string(terminal::readKeyFrom(keyboard)), row.cells[3]);
    EXPECT_EQ(keyboard.taken(), bytes.size()) << "the key is not all its bytes";
  }
}

// `cell` without the backquotes of its code spans.
std::string withoutBackquotes(const std::string& cell) {
  std::string text;
  for (const char c : cell) {
    if (c != '`') {
      text += c;
    }
  }
  return text;
}

TEST(KeyTraces, ThroughTheStatesIsTheInspectorsOwnWords) {
  // The steps of each keystroke up to the key, what is no key press before
  // it too, as the reader reads them, parted by semicolons.
  const std::vector<Row> rows = keyTraces();
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    SCOPED_TRACE("HOW-IT-WORKS.md line " + std::to_string(row.line));
    ASSERT_EQ(row.cells.size(), 4U);
    const std::vector<unsigned char> bytes = bytesOf(row.cells[1]);
    ScriptedKeyboard keyboard({{0, std::string(bytes.begin(), bytes.end())}});
    const StepsToTheKey read = stepsToTheKey(keyboard);
    ASSERT_TRUE(read.value.has_value()) << "no key in the bytes";
    std::string trace;
    for (const std::vector<std::string>& keystroke : read.keystrokes) {
      for (const std::string& step : keystroke) {
        trace += (trace.empty() ? "" : "; ") + step;
      }
    }
    EXPECT_EQ(withoutBackquotes(row.cells[2]), trace);
  }
}

// The whole text of the file at `path`.
std::string contentsOf(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot read " << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// One ```cpp block of the page: its first line's number, the source file
// that the text before it names last (in a code span ending in .cpp or .h),
// and its lines without the indentation of its fence.
struct Excerpt {
  int line;
  std::string file;
  std::string code;
};

std::vector<Excerpt> excerptsOf(const std::string& path) {
  std::vector<Excerpt> excerpts;
  std::ifstream page(path);
  EXPECT_TRUE(page) << "cannot read " << path;
  std::string named;
  std::optional<Excerpt> open;
  std::size_t indent = 0;
  int number = 0;
  for (std::string line; std::getline(page, line);) {
    ++number;
    const std::size_t text = line.find_first_not_of(' ');
    const std::string trimmedLine =
        text == std::string::npos ? "" : line.substr(text);
    if (open) {
      if (trimmedLine == "```") {
        excerpts.push_back(*open);
        open.reset();
      } else {
        open->code += line.substr(std::min(indent, line.size())) + "\n";
      }
      continue;
    }
    if (trimmedLine == "```cpp") {
      open = Excerpt{number + 1, named, ""};
      indent = text;
      continue;
    }
    for (std::size_t start = line.find('`'); start != std::string::npos;) {
      const std::size_t end = line.find('`', start + 1);
      if (end == std::string::npos) {
        break;
      }
      const std::string span = line.substr(start + 1, end - start - 1);
      for (const std::string suffix : {".cpp", ".h"}) {
        if (span.size() > suffix.size() &&
            span.compare(span.size() - suffix.size(), suffix.size(), suffix) ==
                0) {
          named = span;
        }
      }
      start = line.find('`', end + 1);
    }
  }
  EXPECT_FALSE(open) << "a code block that does not end";
  return excerpts;
}

TEST(CodeExcerpts, EachIsCodeOfTheFileNamedBeforeIt) {
  const std::string page = HOW_IT_WORKS_MD;
  const std::string root = page.substr(0, page.rfind('/') + 1);
  const std::vector<Excerpt> excerpts = excerptsOf(page);
  ASSERT_FALSE(excerpts.empty());
  for (const Excerpt& excerpt : excerpts) {
    SCOPED_TRACE("HOW-IT-WORKS.md line " + std::to_string(excerpt.line));
    ASSERT_FALSE(excerpt.file.empty()) << "no file named before the code";
    EXPECT_NE(contentsOf(root + excerpt.file).find(excerpt.code),
              std::string::npos)
        << "not in " << excerpt.file << ":\n"
        << excerpt.code;
  }
}

// The code spans of a table cell, in order: "`mode.h`: `enter`" gives
// mode.h and enter.
std::vector<std::string> spansOf(const std::string& cell) {
  std::vector<std::string> spans;
  for (std::size_t start = cell.find('`'); start != std::string::npos;) {
    const std::size_t end = cell.find('`', start + 1);
    if (end == std::string::npos) {
      break;
    }
    spans.push_back(cell.substr(start + 1, end - start - 1));
    start = cell.find('`', end + 1);
  }
  return spans;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isSourceFile(const std::string& span) {
  return endsWith(span, ".h") || endsWith(span, ".cpp");
}

// Whether `code` holds `name` as a whole word of code.
bool holdsName(const std::string& code, const std::string& name) {
  const auto isWordCharacter = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
  };
  for (std::size_t at = code.find(name); at != std::string::npos;
       at = code.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if ((at == 0 || !isWordCharacter(code[at - 1])) &&
        (end == code.size() || !isWordCharacter(code[end]))) {
      return true;
    }
  }
  return false;
}

// A name of code: neither a file, nor a folder, nor a namespace.
bool isCodeName(const std::string& span) {
  return !isSourceFile(span) && !endsWith(span, "/") && !endsWith(span, "::");
}

// What one cell, or one row, of the map gives: source files (from the
// project's root) and the names of code that those files hold.
struct Mapped {
  int line;
  std::vector<std::string> files;
  std::vector<std::string> names;
};

// Adds the spans of `cell`, whose files are in `folder`, to `mapped`.
void addSpans(const std::string& folder, const std::string& cell,
              Mapped& mapped) {
  for (const std::string& span : spansOf(cell)) {
    if (isSourceFile(span)) {
      mapped.files.push_back(folder + span);
    } else if (isCodeName(span)) {
      mapped.names.push_back(span);
    }
  }
}

// The map's two tables: one entry for each cell of a backend's column,
// whose folder heads the column, and one for each row of the shared files,
// whose folder is its first cell.
std::vector<Mapped> fileMap() {
  const std::string heading = "## The files";
  std::vector<Mapped> map;
  const std::vector<std::string> backends = {
      "Part", "`app/terminal/` (`terminal::`)", "`app/console/` (`console::`)"};
  for (const Row& row : tableUnder(HOW_IT_WORKS_MD, heading, backends)) {
    for (std::size_t column = 1; column < backends.size(); ++column) {
      Mapped cell{row.line, {}, {}};
      addSpans(spansOf(backends[column]).front(), row.cells.at(column), cell);
      map.push_back(cell);
    }
  }
  for (const Row& row : tableUnder(HOW_IT_WORKS_MD, heading,
                                   {"Folder", "Files", "What they hold"})) {
    Mapped shared{row.line, {}, {}};
    const std::string folder = spansOf(row.cells.at(0)).front();
    for (const std::string& cell : row.cells) {
      addSpans(folder, cell, shared);
    }
    map.push_back(shared);
  }
  return map;
}

TEST(FileMap, NamesEverySourceFileOfTheProgramAndNoOther) {
  const std::filesystem::path root = PROJECT_SOURCE_DIR;
  std::set<std::string> onDisk;
  for (const char* const folder : {"app", "queue", "keys"}) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string path =
          entry.path().lexically_relative(root).generic_string();
      if (entry.is_regular_file() && isSourceFile(path)) {
        onDisk.insert(path);
      }
    }
  }
  std::set<std::string> named;
  for (const Mapped& mapped : fileMap()) {
    named.insert(mapped.files.begin(), mapped.files.end());
  }
  ASSERT_FALSE(onDisk.empty());
  for (const std::string& file : onDisk) {
    EXPECT_EQ(named.count(file), 1U) << file << " is not on the map";
  }
  for (const std::string& file : named) {
    EXPECT_EQ(onDisk.count(file), 1U) << file << " is on the map, not on disk";
  }
}

TEST(FileMap, EachNameIsInTheFilesItIsGivenWith) {
  const std::string root = std::string(PROJECT_SOURCE_DIR) + "/";
  const std::vector<Mapped> map = fileMap();
  ASSERT_FALSE(map.empty());
  for (const Mapped& mapped : map) {
    SCOPED_TRACE("HOW-IT-WORKS.md line " + std::to_string(mapped.line));
    std::string code;
    for (const std::string& file : mapped.files) {
      code += contentsOf(root + file);
    }
    for (const std::string& name : mapped.names) {
      EXPECT_TRUE(holdsName(code, name)) << name << " is in none of its files";
    }
  }
}

// The glossary's rows: each word, with the files that its last cell names
// (from the project's root) and the names of code it gives with them.
std::vector<Mapped> glossary() {
  std::vector<Mapped> words;
  for (const Row& row :
       tableUnder(HOW_IT_WORKS_MD, "## The words the code uses",
                  {"Word", "What it is", "Where the code holds it"})) {
    Mapped word{row.line, {}, {}};
    addSpans("", row.cells.back(), word);
    words.push_back(word);
  }
  return words;
}

TEST(Glossary, GivesEachWordWithNamesThatAreInItsFiles) {
  const std::string root = std::string(PROJECT_SOURCE_DIR) + "/";
  const std::vector<Mapped> words = glossary();
  ASSERT_FALSE(words.empty());
  for (const Mapped& word : words) {
    SCOPED_TRACE("HOW-IT-WORKS.md line " + std::to_string(word.line));
    EXPECT_FALSE(word.files.empty()) << "no file";
    EXPECT_FALSE(word.names.empty()) << "no name of code";
    std::string code;
    for (const std::string& file : word.files) {
      EXPECT_TRUE(std::filesystem::exists(root + file)) << file;
      code += contentsOf(root + file);
    }
    for (const std::string& name : word.names) {
      EXPECT_TRUE(holdsName(code, name)) << name << " is in none of its files";
    }
  }
}

// The parts of the program that each part includes: a file and its header
// are one part, named by its path less the extension; an include is looked
// for beside the file, then in the shared value rules and the queue, as the
// build finds it. The backends' headers are never found from elsewhere.
std::map<std::string, std::set<std::string>> includedParts(
    const std::filesystem::path& root) {
  const auto partOf = [&root](const std::filesystem::path& file) {
    return file.lexically_relative(root).replace_extension().generic_string();
  };
  std::map<std::string, std::set<std::string>> parts;
  for (const char* const folder : {"app", "queue", "keys"}) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::filesystem::path& file = entry.path();
      if (!isSourceFile(file.generic_string())) {
        continue;
      }
      std::ifstream text(file);
      for (std::string line; std::getline(text, line);) {
        const std::string directive = "#include \"";
        if (line.rfind(directive, 0) != 0) {
          continue;
        }
        const std::string name =
            line.substr(directive.size(),
                        line.find('"', directive.size()) - directive.size());
        for (const std::filesystem::path& candidate :
             {file.parent_path() / name, root / "app/character_code" / name,
              root / "queue" / name}) {
          if (std::filesystem::exists(candidate)) {
            const std::string part = partOf(candidate.lexically_normal());
            if (part != partOf(file)) {
              parts[partOf(file)].insert(part);
            }
            break;
          }
        }
      }
    }
  }
  return parts;
}

TEST(FileMap, HasNoCircleOfIncludes) {
  const std::map<std::string, std::set<std::string>> parts =
      includedParts(PROJECT_SOURCE_DIR);
  ASSERT_FALSE(parts.empty());
  // A depth-first walk: a part met again while it is still on the path
  // closes a circle.
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> walk = [&](const std::string& part) {
    state[part] = 1;
    path.push_back(part);
    const auto found = parts.find(part);
    if (found != parts.end()) {
      for (const std::string& next : found->second) {
        if (state[next] == 1) {
          std::string circle;
          for (auto at = std::find(path.begin(), path.end(), next);
               at != path.end(); ++at) {
            circle += *at + " -> ";
          }
          ADD_FAILURE() << "a circle: " << circle << next;
        } else if (state[next] == 0) {
          walk(next);
        }
      }
    }
    path.pop_back();
    state[part] = 2;
  };
  for (const auto& [part, included] : parts) {
    if (state[part] == 0) {
      walk(part);
    }
  }
}

// The functions that the page's account of a stop names, each as `name`
// where the page speaks of the code: each must be in the terminal's signal
// handling or its guard.
TEST(StopPath, NamesOnlyFunctionsThatAreThere) {
  const std::string root = std::string(PROJECT_SOURCE_DIR) + "/";
  const std::string code = contentsOf(root + "app/terminal/signals.cpp") +
                           contentsOf(root + "app/terminal/guard.cpp");
  std::ifstream page(HOW_IT_WORKS_MD);
  bool inSection = false;
  std::size_t checked = 0;
  for (std::string line; std::getline(page, line);) {
    if (line.rfind("## ", 0) == 0) {
      inSection = line == "## A stop, and the read taken up again";
      continue;
    }
    if (!inSection) {
      continue;
    }
    // The diagram's calls are the words after "->>NAME: " or "-->>NAME: "
    // that name a function, in lower camel case with no space.
    std::vector<std::string> names = spansOf(line);
    const std::size_t arrow = line.find(">>");
    if (arrow != std::string::npos) {
      const std::size_t colon = line.find(": ", arrow);
      if (colon != std::string::npos) {
        const std::size_t start = colon + 2;
        names.push_back(line.substr(start, line.find(':', start) - start));
      }
    }
    for (const std::string& name : names) {
      const bool function =
          !name.empty() && std::islower(static_cast<unsigned char>(name[0])) &&
          name.find_first_of(" -.") == std::string::npos &&
          std::any_of(name.begin(), name.end(), [](char c) {
            return std::isupper(static_cast<unsigned char>(c)) != 0;
          });
      if (function) {
        ++checked;
        EXPECT_NE(code.find(name + "("), std::string::npos)
            << name << " is not a function of the signal handling or guard";
      }
    }
  }
  EXPECT_GE(checked, 5U) << "the account of a stop names too few functions";
}

}  // namespace
