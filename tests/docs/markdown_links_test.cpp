// Keeps the links between the project's pages whole. Every Markdown link
// on every page of the repository (README.md, HOW-IT-WORKS.md, docs/) that
// names a file, a heading or both must lead to a file of the repository
// that is there and, where it names a heading, to a heading of that
// Markdown file, by the anchor that GitHub gives it. A link with a scheme
// (https:) leads out of the repository and is not followed. The README
// must link every page of docs/, so that a reader of the front door can
// reach each.
//
// Links are read as GitHub reads them, as far as these pages need: inline
// links and images, `[text](target)`, whose text may run over lines; none
// inside a code span or a fenced block; a bracket after a backslash is
// text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "file_text.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// One link of a page: the line its text starts on, and its target as
// written (`docs/keys.md#the-key-table`).
struct Link {
  int line;
  std::string target;

  bool operator==(const Link& other) const {
    return line == other.line && target == other.target;
  }
};

void PrintTo(const Link& link, std::ostream* out) {
  *out << "line " << link.line << ": " << link.target;
}

// Whether `line`, less its indent, opens or closes a fenced block.
bool isFence(const std::string& line) {
  const std::size_t text = line.find_first_not_of(' ');
  return text != std::string::npos && line.compare(text, 3, "```") == 0;
}

// `text` with each line of a fenced block, its fences too, left empty, so
// that what remains is prose and the lines keep their numbers.
std::string proseOf(const std::string& text) {
  std::istringstream lines(text);
  std::string prose;
  bool fenced = false;
  for (std::string line; std::getline(lines, line);) {
    if (isFence(line)) {
      fenced = !fenced;
      line.clear();
    } else if (fenced) {
      line.clear();
    }
    prose += line + "\n";
  }
  return prose;
}

// Where the code span opening at `at` (a run of backquotes) ends, one past
// its closing run of as many backquotes; or `at` itself where none closes
// it within the paragraph, and the backquotes are text.
std::size_t pastCodeSpan(const std::string& prose, std::size_t at) {
  const auto runEnd = [&prose](std::size_t from) {
    return std::min(prose.find_first_not_of('`', from), prose.size());
  };
  const std::size_t run = runEnd(at) - at;
  const std::size_t paragraphEnd = prose.find("\n\n", at);
  for (std::size_t close = prose.find('`', at + run);
       close != std::string::npos && close < paragraphEnd;
       close = prose.find('`', runEnd(close))) {
    if (runEnd(close) - close == run) {
      return runEnd(close);
    }
  }
  return at;
}

// The closing bracket of the link text opening at `open`, past nested
// brackets and code spans, within the paragraph; npos where there is none.
std::size_t closingBracket(const std::string& prose, std::size_t open) {
  int depth = 0;
  for (std::size_t at = open; at < prose.size(); ++at) {
    const char c = prose[at];
    if (c == '\\') {
      ++at;
    } else if (c == '`') {
      const std::size_t past = pastCodeSpan(prose, at);
      if (past != at) {
        at = past - 1;
      }
    } else if (c == '\n' && prose.compare(at, 2, "\n\n") == 0) {
      return std::string::npos;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']' && --depth == 0) {
      return at;
    }
  }
  return std::string::npos;
}

// The inline links and images of a Markdown text, in order.
std::vector<Link> linksOf(const std::string& text) {
  const std::string prose = proseOf(text);
  std::vector<Link> links;
  int line = 1;
  for (std::size_t at = 0; at < prose.size(); ++at) {
    const char c = prose[at];
    if (c == '\n') {
      ++line;
    } else if (c == '\\' && prose.compare(at + 1, 1, "\n") != 0) {
      ++at;
    } else if (c == '`') {
      const std::size_t past = pastCodeSpan(prose, at);
      if (past != at) {
        line += static_cast<int>(std::count(
            prose.begin() + static_cast<std::ptrdiff_t>(at),
            prose.begin() + static_cast<std::ptrdiff_t>(past), '\n'));
        at = past - 1;
      }
    } else if (c == '[') {
      const std::size_t close = closingBracket(prose, at);
      if (close != std::string::npos && prose.compare(close + 1, 1, "(") == 0) {
        // The target runs to the first space (a title follows) or to the
        // parenthesis that closes it.
        const std::size_t start = close + 2;
        const std::size_t end = prose.find_first_of(" )\n", start);
        if (end != std::string::npos) {
          links.push_back({line, prose.substr(start, end - start)});
        }
      }
    }
  }
  return links;
}

// The anchor that GitHub gives a heading's text: its ASCII letters in
// lower case, each space a hyphen, hyphens, underscores, digits and bytes
// beyond ASCII kept, every other character left out.
std::string slugOf(const std::string& heading) {
  std::string slug;
  for (const char c : heading) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0) {
      slug += static_cast<char>(std::tolower(byte));
    } else if (c == ' ') {
      slug += '-';
    } else if (c == '-' || c == '_' || byte >= 0x80) {
      slug += c;
    }
  }
  return slug;
}

// The anchors of a Markdown text's headings (`#` to `######`, then a space,
// outside fenced blocks), in order. A heading whose anchor an earlier one
// has takes the first of -1, -2, ... after it that is free, as GitHub
// numbers them.
std::vector<std::string> anchorsOf(const std::string& text) {
  std::istringstream lines(proseOf(text));
  std::vector<std::string> anchors;
  std::set<std::string> taken;
  std::map<std::string, int> repeats;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t hashes = line.find_first_not_of('#');
    if (hashes == 0 || hashes > 6 || hashes == std::string::npos ||
        line[hashes] != ' ') {
      continue;
    }
    const std::size_t first = line.find_first_not_of(' ', hashes);
    const std::size_t last = line.find_last_not_of(' ');
    const std::string slug = first == std::string::npos
                                 ? ""
                                 : slugOf(line.substr(first, last - first + 1));
    std::string anchor = slug;
    while (taken.count(anchor) != 0) {
      anchor = slug + "-" + std::to_string(++repeats[slug]);
    }
    taken.insert(anchor);
    anchors.push_back(anchor);
  }
  return anchors;
}

// Whether `target` starts with a scheme, a letter and then letters, digits,
// `+`, `-` or `.` up to a colon (`https:`, `mailto:`).
bool hasScheme(const std::string& target) {
  const std::size_t end = target.find_first_not_of(
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
  return end != std::string::npos && end > 0 && target[end] == ':' &&
         std::isalpha(static_cast<unsigned char>(target[0])) != 0;
}

// What is wrong with a link to `target` on the page `page` (a path from
// `root`, the repository's top folder), or "" where it resolves.
std::string problemWith(const fs::path& root, const fs::path& page,
                        const std::string& target) {
  if (hasScheme(target)) {
    return "";
  }
  const std::size_t hash = target.find('#');
  const std::string file = target.substr(0, hash);
  const fs::path linked =
      file.empty() ? page : (page.parent_path() / file).lexically_normal();
  const std::string shown = linked.generic_string();
  if (file.empty() && hash == std::string::npos) {
    return "an empty link";
  }
  if (linked.empty() || shown.rfind("..", 0) == 0 || linked.is_absolute()) {
    return "outside the repository: " + target;
  }
  if (!fs::exists(root / linked)) {
    return "no file " + shown;
  }
  if (hash == std::string::npos) {
    return "";
  }
  if (linked.extension() != ".md") {
    return "an anchor into a file that is not Markdown: " + target;
  }
  const std::string anchor = target.substr(hash + 1);
  const std::vector<std::string> anchors = anchorsOf(contentOf(root / linked));
  if (std::find(anchors.begin(), anchors.end(), anchor) == anchors.end()) {
    return "no heading for #" + anchor + " in " + shown;
  }
  return "";
}

// Every Markdown file under `root`, from it, sorted; hidden folders and the
// build folders (build/, and any named build-...) left out.
std::vector<fs::path> pagesUnder(const fs::path& root) {
  std::vector<fs::path> pages;
  for (auto entry = fs::recursive_directory_iterator(root);
       entry != fs::recursive_directory_iterator(); ++entry) {
    const std::string name = entry->path().filename().string();
    if (entry->is_directory() &&
        (name.rfind('.', 0) == 0 ||
         (entry.depth() == 0 && name.rfind("build", 0) == 0))) {
      entry.disable_recursion_pending();
    } else if (entry->is_regular_file() && entry->path().extension() == ".md") {
      pages.push_back(entry->path().lexically_relative(root));
    }
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

// --- The readers, on texts spelled out here. --------------------------------

TEST(MarkdownLinks, AreReadFromProseAloneWhereverTheirTextRuns) {
  const struct {
    const char* what;
    std::string text;
    std::vector<Link> links;
  } cases[] = {
      {"one link", "See [the keys](docs/keys.md).", {{1, "docs/keys.md"}}},
      {"a heading of the same page",
       "[up](#quick-start)",
       {{1, "#quick-start"}}},
      {"text over two lines",
       "first\n(see [See what your terminal\nsends](#see)) and [b](b.md)",
       {{2, "#see"}, {3, "b.md"}}},
      {"after a blank line", "one\n\n[a](a.md)", {{3, "a.md"}}},
      {"an image", "![a diagram](docs/a.png)", {{1, "docs/a.png"}}},
      {"a title after the target", "[a](a.md \"A\")", {{1, "a.md"}}},
      {"a code span in the text",
       "[`--probe`](queue-demo-keys.md#the-probe)",
       {{1, "queue-demo-keys.md#the-probe"}}},
      {"in a code span", "`[not](a.md)` but [this](b.md)", {{1, "b.md"}}},
      {"in a code span of two backquotes", "``a ` [not](a.md)``", {}},
      {"in a fenced block",
       "```sh\n[not](a.md)\n```\n[a](b.md)",
       {{4, "b.md"}}},
      {"in an indented fenced block", "  ```cpp\n  x[i](y);\n  ```", {}},
      {"a bracket after a backslash", "\\[not](a.md)", {}},
      {"brackets that make no link", "Ctrl+[ 27, Ctrl+] 29 (and more)", {}},
      {"a paragraph between the brackets", "[not\n\nlinked](a.md)", {}},
      {"a backquote after a backslash",
       "Ctrl+\\` [a](a.md) `b`",
       {{1, "a.md"}}},
      {"a backslash at a line's end", "a\\\n[b](b.md)", {{2, "b.md"}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(linksOf(test.text), test.links);
  }
}

TEST(MarkdownLinks, EachHeadingHasGitHubsAnchor) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> anchors;
  } cases[] = {
      {"words", "# How the terminal is used", {"how-the-terminal-is-used"}},
      {"commas",
       "## The manual, installing, removing",
       {"the-manual-installing-removing"}},
      {"a colon",
       "### What the terminal has on: the probe",
       {"what-the-terminal-has-on-the-probe"}},
      {"code spans and hyphens",
       "## `--probe` and `--json`",
       {"--probe-and---json"}},
      {"an apostrophe", "## lintian's findings", {"lintians-findings"}},
      {"digits and an underscore",
       "## Debian 12 and key_mode",
       {"debian-12-and-key_mode"}},
      {"the same heading three times",
       "## Windows\ntext\n## Windows\n# Windows",
       {"windows", "windows-1", "windows-2"}},
      {"a number taken already", "## a\n## a-1\n## a", {"a", "a-1", "a-2"}},
      {"every level", "# one\n###### six\n####### seven", {"one", "six"}},
      {"no space after the hashes", "#include <x>\n#no", {}},
      {"in a fenced block", "```sh\n# not a heading\n```\n## After", {"after"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(anchorsOf(test.text), test.anchors);
  }
}

// A folder of pages of its own, for links that must be found broken.
class PlantedPages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty()) << "no folder of the test's own";
    root_ = folder_.path();
    put("README.md", "# queue-demo\n\n## Quick start\n");
    put("docs/keys.md", "# Keys and exit statuses\n\n## The key table\n");
    put("LICENSE", "MIT\n");
  }

  void put(const std::string& file, const std::string& text) const {
    fs::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file, std::ios::binary) << text;
  }

  TempFolder folder_{"queue-demo pages"};
  fs::path root_;
};

TEST_F(PlantedPages, EachBrokenLinkIsSaidAndEachWholeOneIsNot) {
  const struct {
    const char* page;
    const char* target;
    const char* problem;
  } cases[] = {
      {"README.md", "docs/keys.md", ""},
      {"README.md", "docs/keys.md#the-key-table", ""},
      {"README.md", "#quick-start", ""},
      {"README.md", "LICENSE", ""},
      {"README.md", "docs", ""},
      {"README.md", "https://example.org/#anything", ""},
      {"docs/keys.md", "../README.md#quick-start", ""},
      {"docs/keys.md", "#the-key-table", ""},
      {"README.md", "docs/windows.md", "no file docs/windows.md"},
      {"docs/keys.md", "README.md", "no file docs/README.md"},
      {"README.md", "docs/keys.md#windows",
       "no heading for #windows in docs/keys.md"},
      {"README.md", "#windows", "no heading for #windows in README.md"},
      {"README.md", "LICENSE#mit",
       "an anchor into a file that is not Markdown: LICENSE#mit"},
      {"docs/keys.md", "../../README.md",
       "outside the repository: ../../README.md"},
      {"README.md", "/etc/passwd", "outside the repository: /etc/passwd"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.page) + ": " + test.target);
    EXPECT_EQ(problemWith(root_, test.page, test.target), test.problem);
  }
}

TEST_F(PlantedPages, PagesAreEveryMarkdownFileButTheBuildsAndHiddenOnes) {
  put("build/test/_deps/x.md", "");
  put("build-old/y.md", "");
  put(".git/z.md", "");
  put("tests/build/notes.md", "");
  const std::vector<fs::path> expected = {"README.md", "docs/keys.md",
                                          "tests/build/notes.md"};
  EXPECT_EQ(pagesUnder(root_), expected);
}

// --- The project's own pages. -----------------------------------------------

TEST(ProjectPages, EveryLinkToAFileOrHeadingResolves) {
  const fs::path root = PROJECT_SOURCE_DIR;
  const std::vector<fs::path> pages = pagesUnder(root);
  for (const char* const page : {"README.md", "HOW-IT-WORKS.md"}) {
    EXPECT_NE(std::find(pages.begin(), pages.end(), fs::path(page)),
              pages.end())
        << page << " is not among the pages";
  }
  std::size_t checked = 0;
  for (const fs::path& page : pages) {
    for (const Link& link : linksOf(contentOf(root / page))) {
      SCOPED_TRACE(page.generic_string() + " line " +
                   std::to_string(link.line));
      EXPECT_EQ(problemWith(root, page, link.target), "")
          << "the link to " << link.target;
      ++checked;
    }
  }
  // The README, HOW-IT-WORKS.md and docs/ link one another in some sixty
  // places: far fewer found means the links were not read.
  EXPECT_GE(checked, 40U) << "too few links found to be checked";
}

TEST(ProjectPages, TheReadmeLinksEveryPageOfDocs) {
  const fs::path root = PROJECT_SOURCE_DIR;
  std::set<std::string> linked;
  for (const Link& link : linksOf(contentOf(root / "README.md"))) {
    linked.insert(link.target.substr(0, link.target.find('#')));
  }
  std::size_t pages = 0;
  for (const fs::path& page : pagesUnder(root)) {
    if (page.begin()->string() == "docs") {
      SCOPED_TRACE(page.generic_string());
      EXPECT_EQ(linked.count(page.generic_string()), 1U)
          << "the README does not link it";
      ++pages;
    }
  }
  EXPECT_GE(pages, 1U) << "no page in docs/";
}

}  // namespace
