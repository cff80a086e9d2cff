# Runs one scenario through the simulator in a fresh command directory and compares its trace
# with the expected one beside it. With UPDATE=1 in the environment the expected trace is
# written instead (review the difference before committing it).
# With WINE set (tools/wine), SIM is kestrane.exe run under Wine, compared with the same
# expected trace (cmake/WindowsTrace.cmake tells what may differ); it never writes the expected
# trace, and it is skipped where Wine cannot run (cmake/WineRun.cmake). A scenario of the Windows
# host alone (WINDOWS_TRACE set) is compared as it stands, with an expected trace of its own.
# With COMPARE_ONLY set (another build of the simulator, the WebAssembly one), the trace is only
# compared, never written.
# Header lines may name the build (`# build: NAME`), the exit status (`# exit: N`), further
# options of the simulator (`# options: ...`) and a file size limit (`# file-size-limit: BYTES`):
# the simulator then runs with that limit on every file it writes, and a write past it fails as
# on a full disk (its signal ignored), natively and under Wine alike.
string(REGEX REPLACE "\\.kscn$" ".trace" expected_file ${SCENARIO})

file(STRINGS ${SCENARIO} header LIMIT_COUNT 4)
set(build sandbox_plymouth)
set(expected_status 0)
set(options)
set(KESTRANE_RUN_PREFIX)
foreach(line IN LISTS header)
  if(line MATCHES "^# build: ([a-z_]+)")
    set(build ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# exit: ([0-9]+)")
    set(expected_status ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# options: (.*)")
    separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# file-size-limit: ([0-9]+)")
    find_program(PRLIMIT prlimit REQUIRED)
    # (Lines, not semicolons, part the commands: a semicolon would part the list.)
    set(KESTRANE_RUN_PREFIX sh -c "trap '' XFSZ\nlimit=$1\nshift\nexec \"$0\" --fsize=$limit -- \"$@\""
      ${PRLIMIT} ${CMAKE_MATCH_1})
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/fl_file)
# COMMAND_FILES: a folder whose files are there in fl_file/ before the scenario starts.
if(COMMAND_FILES)
  file(COPY ${COMMAND_FILES}/ DESTINATION ${WORK}/fl_file)
endif()
set(command ${SIM} --build ${build} ${options} --script ${SCENARIO} --dir ${WORK})
if(WINE)
  include(${CMAKE_CURRENT_LIST_DIR}/WineRun.cmake)
  kestrane_run_under_wine(120 ${command})
else()
  execute_process(
    COMMAND ${KESTRANE_RUN_PREFIX} ${command}
    OUTPUT_VARIABLE trace
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
endif()

if(DEFINED ENV{UPDATE} AND "$ENV{UPDATE}" STREQUAL "1" AND (NOT WINE OR WINDOWS_TRACE)
   AND NOT COMPARE_ONLY)
  file(WRITE ${expected_file} "${trace}")
  message(STATUS "wrote ${expected_file}")
  return()
endif()

if(NOT status STREQUAL expected_status)
  message(FATAL_ERROR "exit status ${status}, expected ${expected_status}\n${errors}")
endif()
if(NOT EXISTS ${expected_file})
  message(FATAL_ERROR "no expected trace ${expected_file}")
endif()
file(READ ${expected_file} expected)
if(WINE AND NOT WINDOWS_TRACE)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsTrace.cmake)
  kestrane_comparable_traces(trace expected)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/TraceCompare.cmake)
kestrane_require_trace("${trace}" "${expected}" ${WORK} "trace differs from ${expected_file}")
