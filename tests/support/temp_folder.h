// A folder of a test's own, under TMPDIR (/tmp where it is not set): made
// with mkdtemp's six random characters after the name it is given, and
// removed, with all it holds, when the object goes.

#ifndef TESTS_SUPPORT_TEMP_FOLDER_H
#define TESTS_SUPPORT_TEMP_FOLDER_H

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
 public:
  explicit TempFolder(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    std::string made =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" +
        name + ".XXXXXX";
    if (mkdtemp(made.data()) != nullptr) {
      path_ = made;
    }
  }
  ~TempFolder() {
    if (!path_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(path_, ignored);
    }
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Its whole path; empty where it could not be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

#endif  // TESTS_SUPPORT_TEMP_FOLDER_H
