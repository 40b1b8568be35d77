// A locale of ISO-8859-1, made for a test by localedef in a folder of its
// own, where localedef can make one: a program finds it by LOCPATH, as the
// C library reads it.

#ifndef TESTS_SUPPORT_LATIN1_LOCALE_H
#define TESTS_SUPPORT_LATIN1_LOCALE_H

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "temp_folder.h"

class Latin1Locale {
 public:
  // The locale's name, as LC_ALL takes it.
  static constexpr const char* kName = "en_US.ISO-8859-1";

  Latin1Locale() {
    if (folder_.path().empty()) {
      return;
    }
    const std::string command = "localedef -i en_US -f ISO-8859-1 '" +
                                folder_.path() + "/" + kName +
                                "' >/dev/null 2>&1";
    made_ = std::system(command.c_str()) == 0;
  }

  bool made() const { return made_; }

  // The folder that LOCPATH names for it.
  const std::string& path() const { return folder_.path(); }

  // In a child that starts a program: the locale for every category.
  std::function<void()> inChild() const {
    const std::string folder = folder_.path();
    return [folder] {
      setenv("LOCPATH", folder.c_str(), 1);
      setenv("LC_ALL", kName, 1);
    };
  }

 private:
  TempFolder folder_{"queue-demo-keys-locale"};
  bool made_ = false;
};

#endif  // TESTS_SUPPORT_LATIN1_LOCALE_H
