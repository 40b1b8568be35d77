// cmake/prerequisites.cmake, as a preset meets it: this project configured
// in a folder of its own, with Ninja, and with PATH holding only the
// programs that a case gives it, each a link in a folder of the test's. The
// configure step must stop with one error, which names all that is missing
// and nothing that is there.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "as_read.h"
#include "command.h"
#include "temp_folder.h"

namespace {

using cmake_scripts::Ran;

const std::string kSource = PROJECT_SOURCE_DIR;
const std::string kNinja = NINJA_PROGRAM;
const std::string kMingwToolchain =
    "-DCMAKE_TOOLCHAIN_FILE=" + kSource + "/cmake/mingw-w64-x86_64.cmake";

// What a case puts on PATH.
enum class Program { kNinja, kClangWithoutItsRuntime, kMingwWin32Compiler };

struct Case {
  const char* name;
  std::vector<Program> on_path;
  std::vector<std::string> options;
  // The one error's message, on one line; none where nothing is named as
  // missing (CMake's own errors may follow, about the stand-ins on PATH).
  const char* said;
  const char* generator = "Ninja";
};

// The messages of the errors in CMake's output, each on one line: for an
// error of a script, the text between "(message):" and its call stack.
std::vector<std::string> errorsIn(const std::string& output) {
  std::vector<std::string> errors;
  const std::string start = "CMake Error";
  for (size_t at = output.find(start); at != std::string::npos;) {
    const size_t next = output.find(start, at + start.size());
    std::string error = output.substr(at, next - at);
    const size_t message = error.find("(message):");
    if (message != std::string::npos) {
      error.erase(0, message + std::string("(message):").size());
      const size_t stack = error.find("Call Stack");
      if (stack != std::string::npos) {
        error.erase(stack);
      }
    }
    errors.push_back(asRead(error));
    at = next;
  }
  return errors;
}

class Prerequisites : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty()) << "no folder of the test's own";
    top_ = folder_.path();
  }

  // Configures the project in a new folder, with PATH a new folder that
  // holds these programs alone.
  Ran configure(const std::vector<Program>& on_path,
                const std::vector<std::string>& options,
                const std::string& generator) {
    const std::string bin = top_ + "/bin" + std::to_string(++runs_);
    std::filesystem::create_directories(bin);
    for (const Program program : on_path) {
      if (program == Program::kNinja) {
        std::filesystem::create_symlink(kNinja, bin + "/ninja");
      } else if (program == Program::kMingwWin32Compiler) {
        // The compiler of MinGW-w64's win32 thread model, which its
        // package installs under the plain name too.
        const std::string win32 = bin + "/x86_64-w64-mingw32-g++";
        std::ofstream(win32) << "#!/bin/sh\nexit 1\n";
        chmod(win32.c_str(), 0755);
      } else {
        // A clang++ that answers with a folder of no runtime libraries.
        const std::string clang = bin + "/clang++";
        std::ofstream(clang) << "#!/bin/sh\necho " << top_ << "/no-runtime\n";
        chmod(clang.c_str(), 0755);
      }
    }
    std::vector<std::string> arguments = {
        CMAKE_PROGRAM,
        "-S",
        kSource,
        "-B",
        top_ + "/build" + std::to_string(runs_),
        "-G",
        generator};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return cmake_scripts::run(arguments, {"PATH=" + bin}, top_);
  }

  TempFolder folder_{"queue-demo-prerequisites"};
  std::string top_;
  int runs_ = 0;
};

TEST_F(Prerequisites, NamesAllThatIsMissingAndNothingThatIsThere) {
  if (kNinja.empty() || kNinja.find("NOTFOUND") != std::string::npos) {
    GTEST_SKIP() << "no Ninja on this machine to give the configure step";
  }
  const Case cases[] = {
      {"the mingw preset, its cross compiler missing",
       {Program::kNinja},
       {kMingwToolchain},
       "The MinGW-w64 cross compiler x86_64-w64-mingw32-g++-posix is missing. "
       "On Debian or Ubuntu: apt-get install g++-mingw-w64-x86-64-posix"},
      {"the mingw preset, Ninja missing too",
       {},
       {kMingwToolchain},
       "The build program Ninja and the MinGW-w64 cross compiler "
       "x86_64-w64-mingw32-g++-posix are missing. On Debian or Ubuntu: "
       "apt-get install ninja-build g++-mingw-w64-x86-64-posix"},
      {"test-clang, clang++ missing",
       {Program::kNinja},
       {"-DCMAKE_CXX_COMPILER=clang++"},
       "The C++ compiler clang++ is missing. On Debian or Ubuntu: apt-get "
       "install clang"},
      {"fuzz, Ninja and clang++ missing, and so no clang to ask for its "
       "runtime",
       {},
       {"-DCMAKE_CXX_COMPILER=clang++", "-DQUEUE_DEMO_FUZZ=ON"},
       "The build program Ninja and the C++ compiler clang++ are missing. On "
       "Debian or Ubuntu: apt-get install ninja-build clang"},
      {"Ninja, the cross compiler and clang's runtime, with clang++ there",
       {Program::kClangWithoutItsRuntime},
       {kMingwToolchain, "-DCMAKE_CXX_COMPILER=clang++",
        "-DQUEUE_DEMO_FUZZ=ON"},
       "The build program Ninja, the MinGW-w64 cross compiler "
       "x86_64-w64-mingw32-g++-posix and clang's fuzzer and sanitizer "
       "runtime are missing. On Debian or Ubuntu: apt-get install "
       "ninja-build g++-mingw-w64-x86-64-posix libclang-rt-dev"},
      {"Ninja Multi-Config, Ninja missing",
       {},
       {},
       "The build program Ninja is missing. On Debian or Ubuntu: apt-get "
       "install ninja-build",
       "Ninja Multi-Config"},
      {"Unix Makefiles, which need no Ninja, clang++ missing",
       {},
       {"-DCMAKE_CXX_COMPILER=clang++"},
       "The C++ compiler clang++ is missing. On Debian or Ubuntu: apt-get "
       "install clang",
       "Unix Makefiles"},
      {"the mingw preset, the win32 thread model's compiler alone there",
       {Program::kNinja, Program::kMingwWin32Compiler},
       {kMingwToolchain},
       "The MinGW-w64 cross compiler x86_64-w64-mingw32-g++-posix is missing. "
       "On Debian or Ubuntu: apt-get install g++-mingw-w64-x86-64-posix"},
      {"test-clang, clang's runtime missing, which only fuzz needs",
       {Program::kNinja, Program::kClangWithoutItsRuntime},
       {"-DCMAKE_CXX_COMPILER=clang++"},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ran ran = configure(c.on_path, c.options, c.generator);
    if (c.said == nullptr) {
      for (const std::string& error : errorsIn(ran.output)) {
        EXPECT_EQ(error.find("is missing. On Debian"), std::string::npos)
            << error;
      }
      continue;
    }
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(errorsIn(ran.output), std::vector<std::string>{c.said})
        << ran.output;
  }
}

}  // namespace
