// Loading the fault interposer (interpose.c) into a program that is about to
// be started, with the faults it is to cause.
//
// The compile definitions come from tests/support/interpose/CMakeLists.txt.

#ifndef TESTS_INTERPOSE_INJECT_FAULT_H
#define TESTS_INTERPOSE_INJECT_FAULT_H

#include <cstdlib>
#include <string>

// In a child, before it starts the program: makes the program start with the
// interposer and `faults` (QUEUE_DEMO_FAULT's notation, in interpose.c),
// writing its notes, if any, to descriptor `notes`.
inline void injectFault(const std::string& faults, int notes = -1) {
  setenv(INTERPOSER_PRELOAD_VARIABLE, INTERPOSER_PATH, 1);
  setenv("QUEUE_DEMO_FAULT", faults.c_str(), 1);
  if (notes >= 0) {
    setenv("QUEUE_DEMO_FAULT_NOTES", std::to_string(notes).c_str(), 1);
  }
  // A sanitized program's runtime wants to be the first library; here the
  // interposer comes before it, as it must.
  const char* options = std::getenv("ASAN_OPTIONS");
  std::string sanitizer = options != nullptr ? options : "";
  sanitizer += sanitizer.empty() ? "" : ":";
  setenv("ASAN_OPTIONS", (sanitizer + "verify_asan_link_order=0").c_str(), 1);
}

#endif  // TESTS_INTERPOSE_INJECT_FAULT_H
