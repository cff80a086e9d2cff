# ACTION=start: makes the Wine prefix when it is not there yet (tools/wine says so: it takes
# about 20 s under qemu), then starts a Wine server with Wine's own background programs, which
# stay up between the tests (until ACTION=stop, or two minutes after the last program ended), so
# that each test's kestrane.exe starts at once. Where Wine cannot run here, says why (the Wine
# tests are then skipped).
# The background programs must not hold this test's output open: a program that held the output
# of a test's own kestrane.exe run would keep that test waiting until it ends.
set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{WINEDEBUG} -all)
if(ACTION STREQUAL "stop")
  # Nothing to stop when the server has gone by itself, or when Wine cannot run here.
  execute_process(COMMAND ${WINE} --stop TIMEOUT 120 OUTPUT_QUIET ERROR_QUIET)
  return()
endif()

execute_process(COMMAND ${WINE} --check TIMEOUT 120 OUTPUT_VARIABLE how
  RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(STATUS "${how}")
  return()
endif()
message(STATUS "Wine runs here: ${how}")

# tools/wine limits this step itself, and waits until the Wine processes that made the prefix
# have ended.
execute_process(COMMAND ${WINE} --prefix TIMEOUT 660 RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "no Wine prefix (status ${status})")
endif()
# The first program on a new server starts Wine's background programs, about 4 s under qemu.
# Under qemu that start once hung (a whole CI run on two busy cores): a start that does not end
# is stopped, with every Wine program on the prefix, and tried again.
set(tries 3)
foreach(try RANGE 1 ${tries})
  # A server that is up already (a run stopped midway) serves as well.
  execute_process(COMMAND ${WINE} --server --persistent=120 TIMEOUT 120
    OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
  execute_process(COMMAND ${WINE} cmd /c exit TIMEOUT 60 RESULT_VARIABLE status
    OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
  if(status EQUAL 0)
    return()
  endif()
  message(STATUS "Wine's first program failed (status ${status}), try ${try} of ${tries}")
  execute_process(COMMAND ${WINE} --stop TIMEOUT 120 OUTPUT_QUIET ERROR_QUIET)
endforeach()
message(FATAL_ERROR "Wine cannot run a program (status ${status})")
