# What the presets need before project() can look for it, checked first,
# so that a missing program is named with the Debian package that has it
# rather than left to CMake's own error, which names none. Included from the
# top CMakeLists.txt before project(); the MinGW-w64 cross compiler is
# checked in its toolchain file (mingw-w64-x86_64.cmake), which project()
# reads.

# The presets build with Ninja. project() looks for it, and where it is
# missing says only that it found no build program.
if(CMAKE_GENERATOR MATCHES "^Ninja" AND NOT CMAKE_MAKE_PROGRAM)
  find_program(ninja_program NAMES ninja-build ninja samu NO_CACHE)
  if(NOT ninja_program)
    message(FATAL_ERROR "The build program Ninja is missing. On Debian or "
            "Ubuntu: apt-get install ninja-build")
  endif()
endif()

# test-clang and fuzz name clang++, by name alone; project()
# would say only that it is "not a full path and was not found in the PATH".
if(CMAKE_CXX_COMPILER STREQUAL "clang++")
  find_program(clang_program NAMES clang++ NO_CACHE)
  if(NOT clang_program)
    message(FATAL_ERROR "The C++ compiler clang++ is missing. On Debian or "
            "Ubuntu: apt-get install clang")
  endif()
endif()

# The fuzz target links clang's libFuzzer, and the whole fuzz build clang's
# AddressSanitizer: clang's runtime libraries, which Debian ships apart from
# clang. Without them, project() would fail on its first test program, with
# only the linker's word that a library is missing.
if(QUEUE_DEMO_FUZZ AND CMAKE_CXX_COMPILER MATCHES "clang")
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-resource-dir
                  OUTPUT_VARIABLE clang_resources
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  # The runtime's folder is lib/linux (clang 14) or lib/TARGET (clang 19).
  file(GLOB fuzzer_runtime "${clang_resources}/lib/*/libclang_rt.fuzzer*.a")
  if(failed OR NOT fuzzer_runtime)
    message(FATAL_ERROR "The fuzz build needs clang's fuzzer and sanitizer "
            "runtime, which is missing. On Debian or Ubuntu: apt-get install "
            "libclang-rt-dev")
  endif()
endif()
