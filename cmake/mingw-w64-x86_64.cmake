# Cross build for 64-bit Windows with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64-posix). The C++ runtime is linked statically, so
# queue-demo.exe runs on its own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# Where the cross compiler is missing, project() would say only that it is
# not found in the PATH: name its package.
find_program(mingw_cxx_program NAMES x86_64-w64-mingw32-g++-posix NO_CACHE)
if(NOT mingw_cxx_program)
  message(FATAL_ERROR "The MinGW-w64 cross compiler "
          "x86_64-w64-mingw32-g++-posix is missing. On Debian or Ubuntu: "
          "apt-get install g++-mingw-w64-x86-64-posix")
endif()

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
