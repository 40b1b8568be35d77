// Which programs link a terminfo library: the demonstration none, as it
// depends on the platform's own interfaces alone; these tests, which link
// the inspector's terminfo part, libtinfo, as the inspector will.
//
// A program's file is searched for the names that linking one leaves in
// it: dynamically, the library's file name (ELF's DT_NEEDED, Mach-O's load
// commands) and the symbols of its calls; statically, the calls' symbols.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "file_text.h"

namespace {

std::vector<std::string> terminfoNamesIn(const char* path) {
  const std::string bytes = contentOf(path);
  EXPECT_FALSE(bytes.empty()) << path;
  std::vector<std::string> found;
  for (const char* name :
       {"libtinfo", "libncurses", "libcurses", "setupterm", "tigetstr"}) {
    if (bytes.find(name) != std::string::npos) {
      found.emplace_back(name);
    }
  }
  return found;
}

TEST(TerminfoLinks, TheDemonstrationLinksNoTerminfoLibrary) {
  EXPECT_EQ(terminfoNamesIn(QUEUE_DEMO_PATH), std::vector<std::string>{});
}

TEST(TerminfoLinks, TheTerminfoPartLinksLibtinfo) {
  const std::vector<std::string> found =
      terminfoNamesIn(QUEUE_DEMO_TERMINFO_TESTS_PATH);
  for (const char* name : {"setupterm", "tigetstr"}) {
    EXPECT_NE(std::find(found.begin(), found.end(), name), found.end()) << name;
  }
}

}  // namespace
