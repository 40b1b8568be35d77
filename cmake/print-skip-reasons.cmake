# Prints why each test of a ctest run was skipped. ctest itself shows a
# skipped test only as "(Skipped)": GoogleTest says why in the test's own
# output, which ctest shows only for a failure, but writes to its log for
# every test. ctest runs this after the tests (CTEST_CUSTOM_POST_TEST, set in
# tests/CMakeLists.txt), with LOG the log of the run:
#   cmake -DLOG=<build>/Testing/Temporary/LastTest.log.tmp -P THIS
# (ctest renames it LastTest.log once it is done; until then, LastTest.log
# is the run before's). It finds each of GoogleTest's "FILE:LINE: Skipped"
# lines in the log: the reason follows it, up to the test's
# "[  SKIPPED ] NAME (TIME)" line. Without a log it prints nothing, and it
# never fails, so that it cannot fail a run whose tests passed.

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${LOG}")
  return()
endif()
file(READ "${LOG}" rest)

set(skip_line ": Skipped\n")
set(skipped_line "[  SKIPPED ] ")
string(LENGTH "${skip_line}" skip_line_length)
string(LENGTH "${skipped_line}" skipped_line_length)
set(report "")
while(TRUE)
  string(FIND "${rest}" "${skip_line}" at)
  if(at EQUAL -1)
    break()
  endif()
  math(EXPR at "${at} + ${skip_line_length}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
  string(FIND "${rest}" "${skipped_line}" end)
  if(end EQUAL -1)
    break()
  endif()
  string(SUBSTRING "${rest}" 0 ${end} reason)
  math(EXPR end "${end} + ${skipped_line_length}")
  string(SUBSTRING "${rest}" ${end} -1 rest)
  string(FIND "${rest}" " (" name_end)
  string(SUBSTRING "${rest}" 0 ${name_end} name)
  string(STRIP "${reason}" reason)
  if(reason STREQUAL "")
    set(reason "no reason given")
  endif()
  string(REPLACE "\n" "\n    " reason "${reason}")
  string(APPEND report "  ${name}:\n    ${reason}\n")
endwhile()

if(NOT report STREQUAL "")
  message("Why they were skipped:\n${report}")
endif()
