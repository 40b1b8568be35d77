// cmake/remove-installed.cmake, run as the README runs it, from the folder
// above the build folder: cmake -P .../remove-installed.cmake build. Each
// test puts down the files of an install in a prefix that holds files of
// others too, under a path with a space, and writes the install's list as
// CMake's install writes it: a line a file, with no newline after the last.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "as_read.h"
#include "command.h"
#include "file_text.h"
#include "temp_folder.h"

namespace {

using cmake_scripts::Ran;

// The macro's literal becomes a std::string so that + can join the rest to it. The usage test
// expects this same text back from the script, so the path passed and the path expected can't
// drift apart.
const std::string kScript =
    std::string(PROJECT_SOURCE_DIR) + "/cmake/remove-installed.cmake";

// Asks with lstat, which looks at a link itself. With stat, a dangling link would count as gone,
// and a test that expects its removal would pass while the link was still in place.
bool isThere(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

// Makes the folders above the file first, so a test can name a path of any depth. A file already
// at the path is replaced.
void write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(
      std::filesystem::path(path).parent_path());
  // The stream is a temporary, closed at the end of this statement, so the text is in the file
  // before a later run of the script reads it.
  std::ofstream(path, std::ios::binary) << text;
}

class RemoveInstalled : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps GoogleTest from running the test's body. Going on with an empty
    // path would put the prefix and the list at the root of the file system, as /prefix and
    // /build.
    ASSERT_FALSE(folder_.path().empty()) << "no folder of the test's own";
    top_ = folder_.path();
    prefix_ = top_ + "/prefix";
    list_ = top_ + "/build/install_manifest.txt";
    std::filesystem::create_directories(top_ + "/build");
    // Files that no list names. They share bin and man1 with the installed ones, so a script that
    // cleared whole folders would be caught by expectTheOthersThere.
    write(prefix_ + "/bin/another-program", "#!/bin/sh\n");
    write(prefix_ + "/share/man/man1/another-program.1", ".TH A 1\n");
  }

  // A file of the prefix, put down, by its whole path.
  std::string put(const std::string& file) {
    write(prefix_ + "/" + file, "installed\n");
    return prefix_ + "/" + file;
  }

  // The install's list, naming these paths.
  void list(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) {
      // The newline goes before each path but the first: two paths a and b give "a\nb", with none
      // after the last.
      text += (text.empty() ? "" : "\n") + path;
    }
    write(list_, text);
  }

  // Builds the command as cmake, then before, then -P and the script, then folders. It runs in
  // top_, so the default "build" is a relative path, and the script's messages are expected to
  // name the list as build/install_manifest.txt, not by the whole path in list_.
  Ran remove(const std::vector<std::string>& folders = {"build"},
             const std::vector<std::string>& before = {}) {
    std::vector<std::string> arguments = {CMAKE_PROGRAM};
    arguments.insert(arguments.end(), before.begin(), before.end());
    arguments.insert(arguments.end(), {"-P", kScript});
    arguments.insert(arguments.end(), folders.begin(), folders.end());
    return cmake_scripts::run(arguments, {"PATH=/usr/bin:/bin"}, top_);
  }

  void expectTheOthersThere() {
    EXPECT_TRUE(isThere(prefix_ + "/bin/another-program"));
    EXPECT_TRUE(isThere(prefix_ + "/share/man/man1/another-program.1"));
  }

  TempFolder folder_{"queue-demo removal"};
  std::string top_;
  std::string prefix_;
  std::string list_;
};

TEST_F(RemoveInstalled, RemovesEveryFileOfTheListAndNamesEach) {
  const std::string program = put("bin/queue-demo");
  const std::string inspector = put("bin/queue-demo-keys");
  const std::string page = put("share/man/man1/queue-demo.1");
  list({program, inspector, page});

  const Ran ran = remove();

  EXPECT_EQ(ran.status, 0);
  // An exact match, over standard output and standard error together: it fixes the order as that
  // of the list and leaves no room for a warning.
  EXPECT_EQ(ran.output,
            "-- Removed: " + prefix_ + "/bin/queue-demo\n" + "-- Removed: " +
                prefix_ + "/bin/queue-demo-keys\n" + "-- Removed: " + prefix_ +
                "/share/man/man1/queue-demo.1\n"
                "-- Removed the list: build/install_manifest.txt\n");
  for (const std::string& file : {program, inspector, page, list_}) {
    SCOPED_TRACE(file);
    EXPECT_FALSE(isThere(file));
  }
  expectTheOthersThere();
  EXPECT_TRUE(std::filesystem::is_directory(prefix_ + "/share/man/man1"));
}

TEST_F(RemoveInstalled, RunAgainSaysThatThereIsNothingToRemove) {
  list({put("bin/queue-demo")});
  // The second run means something only if the first one succeeded, so a failure here ends the
  // test.
  ASSERT_EQ(remove().status, 0);

  const Ran ran = remove();

  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.output,
            "-- Nothing to remove: build holds no list of an install "
            "(install_manifest.txt), so none made from it is there\n");
  expectTheOthersThere();
}

TEST_F(RemoveInstalled, NamesAFileGoneAlreadyAndRemovesTheRest) {
  const std::string page = put("share/man/man1/queue-demo.1");
  // The first path is joined by hand instead of through put, so the list names a file that was
  // never made.
  list({prefix_ + "/bin/queue-demo", page});

  const Ran ran = remove();

  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.output,
            "-- Gone already: " + prefix_ + "/bin/queue-demo\n" +
                "-- Removed: " + page + "\n" +
                "-- Removed the list: build/install_manifest.txt\n");
  EXPECT_FALSE(isThere(page));
  EXPECT_FALSE(isThere(list_));
}

TEST_F(RemoveInstalled, FindsAFileWhateverCharactersItsPathHas) {
  // A home folder beyond ASCII, and the characters that a CMake list would
  // take as its own; a newline after the last line, and an empty line,
  // name no file.
  const std::string accented = put("josé/bin/queue-demo");
  const std::string semicolon = put("bin/a;b");
  const std::string bracket = put("bin/[left");
  // Written directly because list() can't produce a blank line or a newline at the end.
  write(list_, accented + "\n\n" + semicolon + "\n" + bracket + "\n");

  const Ran ran = remove();

  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.output,
            "-- Removed: " + accented + "\n" + "-- Removed: " + semicolon +
                "\n" + "-- Removed: " + bracket + "\n" +
                "-- Removed the list: build/install_manifest.txt\n");
  for (const std::string& file : {accented, semicolon, bracket, list_}) {
    SCOPED_TRACE(file);
    EXPECT_FALSE(isThere(file));
  }
  expectTheOthersThere();
}

TEST_F(RemoveInstalled, RemovesALinkAndNotWhatItPointsTo) {
  write(top_ + "/outside", "not installed\n");
  std::filesystem::create_directories(prefix_ + "/lib");
  const std::string link = prefix_ + "/lib/link";
  const std::string dangling = prefix_ + "/lib/dangling";
  // A relative target is resolved from the link's own folder: from prefix/lib, two steps up is
  // top_, so this reaches the file outside.
  ASSERT_EQ(symlink("../../outside", link.c_str()), 0);
  // The target doesn't exist, so a check that follows links would report this entry as gone
  // already and leave it behind.
  ASSERT_EQ(symlink("nowhere", dangling.c_str()), 0);
  list({link, dangling});

  const Ran ran = remove();

  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.output, "-- Removed: " + link + "\n-- Removed: " + dangling +
                            "\n-- Removed the list: "
                            "build/install_manifest.txt\n");
  EXPECT_FALSE(isThere(link));
  EXPECT_FALSE(isThere(dangling));
  EXPECT_EQ(contentOf(top_ + "/outside"), "not installed\n");
}

TEST_F(RemoveInstalled, FailsKeepingTheListWhereAnEntryStays) {
  // A folder where the list names a file: no removal of a file takes it,
  // for root neither, as a file stays for a user in a folder of root's.
  const std::string program = put("bin/queue-demo");
  const std::string folder = prefix_ + "/share/queue-demo";
  write(folder + "/inside", "kept\n");
  const std::string page = put("share/man/man1/queue-demo.1");
  // The folder stands between two files, so the line expected for the page shows that the script
  // goes on after an entry it can't remove.
  list({program, folder, page});
  const std::string listed = contentOf(list_);

  const Ran ran = remove();

  EXPECT_EQ(ran.status, 1);
  // With 0 as its last argument, rfind can match only at the start, so this tests a prefix. The
  // error text that follows is checked separately.
  EXPECT_EQ(ran.output.rfind("-- Removed: " + program + "\n" +
                                 "-- Not removed: " + folder + "\n" +
                                 "-- Removed: " + page + "\n",
                             0),
            0U)
      << ran.output;
  // CMake wraps the text of an error, so the sentence is looked for in what asRead returns, not in
  // the raw output.
  EXPECT_NE(asRead(ran.output)
                .find("What is named \"Not removed\" is still there: run the "
                      "removal again as the install was made, with sudo "
                      "where it was made with sudo. The list stays, for "
                      "that: build/install_manifest.txt"),
            std::string::npos)
      << ran.output;
  EXPECT_EQ(contentOf(list_), listed);
  EXPECT_TRUE(isThere(folder + "/inside"));
  // What was removed before the failure stays removed; the unchanged list still names it for the
  // next run.
  EXPECT_FALSE(isThere(program));
}

TEST_F(RemoveInstalled, TakesTheFolderAfterTheScriptWhateverOptionsComeFirst) {
  const std::string program = put("bin/queue-demo");
  list({program});

  // The options move the folder from argument 3 to argument 5, counting cmake as 0, so a script
  // that read it from a fixed place would take the wrong one.
  const Ran ran = remove({"build"}, {"-DWHATEVER=1", "--log-level=STATUS"});

  EXPECT_EQ(ran.status, 0) << ran.output;
  EXPECT_EQ(ran.output, "-- Removed: " + program +
                            "\n-- Removed the list: "
                            "build/install_manifest.txt\n");
  EXPECT_FALSE(isThere(program));
}

TEST_F(RemoveInstalled, TakesOneBuildFolderAndNoMore) {
  // A real list and file, so that a run which went ahead despite the wrong count would show by
  // removing the file.
  list({put("bin/queue-demo")});
  for (const std::vector<std::string>& folders :
       std::vector<std::vector<std::string>>{{}, {"build", "build"}}) {
    SCOPED_TRACE(std::to_string(folders.size()) + " folders");
    // The empty vector is passed explicitly; leaving the argument out would bring in the default
    // "build".
    const Ran ran = remove(folders);
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(
        asRead(ran.output).find("usage: cmake -P " + kScript + " BUILD_FOLDER"),
        std::string::npos)
        << ran.output;
    EXPECT_TRUE(isThere(prefix_ + "/bin/queue-demo"));
  }
}

}  // namespace
