# Plays the demo twice with DEMO (tools/demo.sh) and SIM: each run must show the trace EXPECTED,
# whatever the run before it left behind.
include(${CMAKE_CURRENT_LIST_DIR}/TraceCompare.cmake)
file(READ ${EXPECTED} expected)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(run first second)
  execute_process(COMMAND bash ${DEMO} ${SIM}
    OUTPUT_VARIABLE trace ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${run} run of ${DEMO} ended with status ${status}\n${errors}")
  endif()
  kestrane_require_trace("${trace}" "${expected}" ${WORK}
    "the ${run} run of ${DEMO} differs from ${EXPECTED}")
endforeach()
