# The check fails on the fixture with exactly the faults planted in it: each spelling of an
# include that runs upward or out of the direction, and a folder of sources that the table does
# not list. Its clean spellings (high/above.h, low/below.h) draw none.
#   cmake -DROOT=<the repository> -P tests/floors/check_fixture.cmake
cmake_minimum_required(VERSION 3.20)
set(fixture ${ROOT}/tests/floors/fixture)
set(planted
  "low/angled.h: #include <high/above.h> reaches high/"
  "low/blank_after_hash.h: #  include \"high/above.h\" reaches high/"
  "low/indented.h: # \tinclude <high/above.h> reaches high/"
  "low/outside.h: #include \"outside/helper.h\" reaches outside/"
  "low/quoted.h: #include \"high/above.h\" reaches high/"
  "low/relative.h: #include \"../high/above.h\" reaches high/"
  "high/annex/ holds sources but is no folder of")

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${fixture} -DFLOORS_FILE=${fixture}/floors.cmake
  -P ${ROOT}/cmake/CheckFloors.cmake RESULT_VARIABLE status ERROR_VARIABLE output)
set(faults "")
if(status EQUAL 0)
  string(APPEND faults "\n  the check passed the fixture")
endif()
foreach(fault IN LISTS planted)
  string(FIND "${output}" "  ${fault}" at)
  if(at EQUAL -1)
    string(APPEND faults "\n  not reported: ${fault}")
  endif()
endforeach()
# The message indents each of its fault lines by four blanks.
string(REGEX MATCHALL "\n    [^ \n][^\n]*" reported "${output}")
list(LENGTH reported reported_count)
list(LENGTH planted planted_count)
if(NOT reported_count EQUAL planted_count)
  string(APPEND faults "\n  ${reported_count} faults reported, ${planted_count} planted")
endif()
if(faults)
  message(FATAL_ERROR "the floors check misjudges its fixture:${faults}\nits output:\n${output}")
endif()
