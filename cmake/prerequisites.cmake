# What the presets need before project() can look for it, checked first,
# so that what is missing is named with the Debian package that has it.
# CMake's own errors name no package, and an error raised while project()
# runs is followed by more of them, about what is there: with the MinGW-w64
# cross compiler missing, project() goes on to say that it found no Ninja
# and no compiler, Ninja being installed. Included from the top
# CMakeLists.txt before project(). Every check runs, and all that is
# missing is named in one error, with one apt-get line for it all.

set(missing_things "")
set(missing_packages "")
macro(note_missing thing package)
  list(APPEND missing_things "${thing}")
  list(APPEND missing_packages ${package})
endmacro()

# The presets build with Ninja. project() looks for it, and where it is
# missing says only that it found no build program.
if(CMAKE_GENERATOR MATCHES "^Ninja" AND NOT CMAKE_MAKE_PROGRAM)
  find_program(ninja_program NAMES ninja-build ninja samu NO_CACHE)
  if(NOT ninja_program)
    note_missing("the build program Ninja" ninja-build)
  endif()
endif()

# test-clang and fuzz name clang++ by name alone; project() would say only
# that it is "not a full path and was not found in the PATH".
if(CMAKE_CXX_COMPILER STREQUAL "clang++")
  find_program(clang_program NAMES clang++ NO_CACHE)
  if(NOT clang_program)
    note_missing("the C++ compiler clang++" clang)
  endif()
endif()

# The mingw preset's toolchain file, and the Wine tests' cross build of
# their own, name the MinGW-w64 cross compiler, by the name that
# mingw-w64-x86_64.cmake gives it. project() reads that file, too late to
# name the compiler alone.
get_filename_component(toolchain "${CMAKE_TOOLCHAIN_FILE}" NAME)
if(toolchain STREQUAL "mingw-w64-x86_64.cmake")
  find_program(mingw_cxx_program NAMES x86_64-w64-mingw32-g++-posix NO_CACHE)
  if(NOT mingw_cxx_program)
    note_missing("the MinGW-w64 cross compiler x86_64-w64-mingw32-g++-posix"
                 g++-mingw-w64-x86-64-posix)
  endif()
endif()

# The fuzz target links clang's libFuzzer, and the whole fuzz build clang's
# AddressSanitizer: clang's runtime libraries, which Debian ships apart from
# clang. Without them, project() would fail on its first test program, with
# only the linker's word that a library is missing. Where clang itself is
# missing, there is no clang to ask, and clang is named alone.
if(QUEUE_DEMO_FUZZ AND CMAKE_CXX_COMPILER MATCHES "clang"
   AND NOT "clang" IN_LIST missing_packages)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-resource-dir
                  OUTPUT_VARIABLE clang_resources
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  # The runtime's folder is lib/linux (clang 14) or lib/TARGET (clang 19).
  file(GLOB fuzzer_runtime "${clang_resources}/lib/*/libclang_rt.fuzzer*.a")
  if(failed OR NOT fuzzer_runtime)
    note_missing("clang's fuzzer and sanitizer runtime" libclang-rt-dev)
  endif()
endif()

# One sentence: "A is missing.", "A and B are missing.", "A, B and C are
# missing.", its first letter a capital.
list(LENGTH missing_things count)
if(count GREATER 0)
  list(POP_BACK missing_things last)
  if(count EQUAL 1)
    set(sentence "${last} is missing.")
  else()
    list(JOIN missing_things ", " others)
    set(sentence "${others} and ${last} are missing.")
  endif()
  string(SUBSTRING "${sentence}" 0 1 first)
  string(SUBSTRING "${sentence}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  list(JOIN missing_packages " " packages)
  message(FATAL_ERROR "${first}${rest} On Debian or Ubuntu: apt-get install "
          "${packages}")
endif()
