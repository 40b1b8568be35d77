# Removes what an install put down, by the list that CMake's install keeps
# in the build folder it installs from, install_manifest.txt, and says what
# it removed:
#
#   cmake -P cmake/remove-installed.cmake BUILD_FOLDER
#
# Each file of the list is removed and named, or named as gone already;
# then the list goes too, so that the removal run again says that there is
# nothing to remove. A file that stays (one installed with sudo, and the
# removal run without) is named, the list is kept for a second try, and the
# removal fails. Only files go: the folders that the install made stay,
# empty, since a folder such as /usr/local/share/man/man1 may hold others'
# files too. The list holds a line a file, as CMake writes it, so a file is
# found whatever characters its path has but a newline.

cmake_minimum_required(VERSION 3.25)

# The one argument after the script's name, however many options came
# before -P.
set(build "")
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(CMAKE_ARGV${i} STREQUAL "-P")
    math(EXPR folder_at "${i} + 2")
    if(folder_at EQUAL last)
      set(build "${CMAKE_ARGV${last}}")
    endif()
  endif()
endforeach()
if(build STREQUAL "")
  message(FATAL_ERROR "usage: cmake -P ${CMAKE_SCRIPT_MODE_FILE} BUILD_FOLDER")
endif()

set(list "${build}/install_manifest.txt")
if(NOT EXISTS "${list}")
  message(STATUS "Nothing to remove: ${build} holds no list of an install "
          "(install_manifest.txt), so none made from it is there")
  return()
endif()

# The list is read as bytes and cut at its newlines, not taken as a CMake
# list: file(STRINGS) would cut a path at a byte beyond ASCII (a home
# folder /home/josé), and a list's ';' and '[' would cut or join paths.
# A link is removed as itself, and counts as there even where it points
# at nothing.
file(READ "${list}" text)
set(stayed 0)
while(NOT text STREQUAL "")
  string(FIND "${text}" "\n" end)
  if(end EQUAL -1)
    set(file "${text}")
    set(text "")
  else()
    string(SUBSTRING "${text}" 0 ${end} file)
    math(EXPR next "${end} + 1")
    string(SUBSTRING "${text}" ${next} -1 text)
  endif()
  if(file STREQUAL "")
    continue()
  endif()
  if(NOT EXISTS "${file}" AND NOT IS_SYMLINK "${file}")
    message(STATUS "Gone already: ${file}")
    continue()
  endif()
  # file(REMOVE) says nothing where it cannot remove a file: it is looked
  # for again.
  file(REMOVE "${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Not removed: ${file}")
    math(EXPR stayed "${stayed} + 1")
  else()
    message(STATUS "Removed: ${file}")
  endif()
endwhile()

if(stayed GREATER 0)
  message(FATAL_ERROR "What is named \"Not removed\" is still there: run the "
          "removal again as the install was made, with sudo where it was "
          "made with sudo. The list stays, for that: ${list}")
endif()
file(REMOVE "${list}")
if(EXISTS "${list}")
  message(FATAL_ERROR "Every file is removed, but not the list: ${list}")
endif()
message(STATUS "Removed the list: ${list}")
