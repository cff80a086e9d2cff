# Runs a command under Wine through tools/wine (WINE) with a time limit, for the Windows tests,
# in the folder KESTRANE_WINE_FOLDER when that is set (the program's current folder).
# Where Wine cannot run on this machine, tools/wine exits with 77 and says why: the test then
# prints that one line, which its SKIP_REGULAR_EXPRESSION turns into a skip, and ends here.
set(KESTRANE_WINE_CANNOT_RUN 77)

macro(kestrane_run_under_wine seconds)
  set(wine_folder)
  if(DEFINED KESTRANE_WINE_FOLDER)
    set(wine_folder WORKING_DIRECTORY ${KESTRANE_WINE_FOLDER})
  endif()
  execute_process(
    COMMAND ${KESTRANE_RUN_PREFIX} ${WINE} ${ARGN}
    ${wine_folder}
    TIMEOUT ${seconds}
    OUTPUT_VARIABLE trace
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(status STREQUAL "${KESTRANE_WINE_CANNOT_RUN}" AND errors MATCHES "Wine cannot run here: [^\n]*")
    message(STATUS "${CMAKE_MATCH_0}")
    return()
  endif()
  if(status MATCHES "timeout")
    message(FATAL_ERROR "no answer from Wine within ${seconds} s: ${ARGN}\n${errors}")
  endif()
endmacro()
