// The project's licence, the MIT licence of the queue-demo developers, in
// LICENSE and in the Debian package's copyright file, which Debian's
// machine-readable format lays out as paragraphs of fields: a field's
// further lines each begin with one space, an empty line of its text is
// " .", and paragraphs are parted by an empty line.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "file_text.h"

namespace {

const std::string kPermission =
    "Permission is hereby granted, free of charge, to any person obtaining a "
    "copy\n"
    "of this software and associated documentation files (the \"Software\"), "
    "to deal\n"
    "in the Software without restriction, including without limitation the "
    "rights\n"
    "to use, copy, modify, merge, publish, distribute, sublicense, and/or "
    "sell\n"
    "copies of the Software, and to permit persons to whom the Software is\n"
    "furnished to do so, subject to the following conditions:\n"
    "\n"
    "The above copyright notice and this permission notice shall be included "
    "in all\n"
    "copies or substantial portions of the Software.\n"
    "\n"
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, "
    "EXPRESS OR\n"
    "IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF "
    "MERCHANTABILITY,\n"
    "FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL "
    "THE\n"
    "AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER\n"
    "LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING "
    "FROM,\n"
    "OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN "
    "THE\n"
    "SOFTWARE.\n";

// A file of the project, by its path from the project's top folder.
std::string projectFile(const std::string& file) {
  return contentOf(std::string(PROJECT_SOURCE_DIR) + "/" + file);
}

// The paragraphs of a copyright file, each a map from a field's name to its
// value: its first line's text, and then each further line, one space and
// " ." taken off, after a newline. A line that is neither a field nor a
// further line is kept under the name "?".
std::vector<std::map<std::string, std::string>> paragraphsOf(
    const std::string& text) {
  std::vector<std::map<std::string, std::string>> paragraphs(1);
  std::string field;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end;
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    auto& paragraph = paragraphs.back();
    const size_t colon = line.find(": ");
    if (line.empty()) {
      if (!paragraph.empty()) {
        paragraphs.emplace_back();
      }
    } else if (line[0] == ' ' && !field.empty()) {
      paragraph[field] += "\n" + (line == " ." ? "" : line.substr(1));
    } else if (line[0] != ' ' && colon != std::string::npos) {
      field = line.substr(0, colon);
      paragraph[field] = line.substr(colon + 2);
    } else {
      paragraph["?"] += line;
    }
  }
  if (paragraphs.back().empty()) {
    paragraphs.pop_back();
  }
  return paragraphs;
}

TEST(Licence, IsTheMitLicenceOfTheQueueDemoDevelopers) {
  EXPECT_EQ(projectFile("LICENSE"),
            "MIT License\n"
            "\n"
            "Copyright 2026-2027 the queue-demo developers\n"
            "\n" +
                kPermission);
}

TEST(Licence, IsGivenWholeInTheDebianPackagesMachineReadableCopyright) {
  const std::vector<std::map<std::string, std::string>> expected = {
      {{"Format",
        "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"},
       {"Upstream-Name", "queue-demo"}},
      {{"Files", "*"},
       {"Copyright", "2026-2027 the queue-demo developers"},
       {"License", "Expat\n" + kPermission.substr(0, kPermission.size() - 1)}},
  };
  EXPECT_EQ(paragraphsOf(projectFile("deb/copyright")), expected);
}

}  // namespace
