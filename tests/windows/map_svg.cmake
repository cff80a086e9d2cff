# kestrane.exe draws the map of SCENARIO into the same SVG bytes as the native kestrane-sim:
# `:show map` at its last line and --map after it both give the file NATIVE_SVG that the native
# run wrote (test map/scenario). Its trace is the native one too (EXPECTED).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/WineRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/WindowsTrace.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/TraceCompare.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/fl_file)
kestrane_run_under_wine(120 ${SIM} --build ${BUILD} --script ${SCENARIO} --dir ${WORK}
  --map ${WORK}/end.svg)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\n${errors}")
endif()
file(READ ${EXPECTED} expected)
kestrane_comparable_traces(trace expected)
kestrane_require_trace("${trace}" "${expected}" ${WORK} "trace differs from ${EXPECTED}")

foreach(picture ${SHOWN_SVG} end.svg)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${NATIVE_SVG} ${WORK}/${picture}
    RESULT_VARIABLE different)
  if(different)
    execute_process(COMMAND diff ${NATIVE_SVG} ${WORK}/${picture})
    message(FATAL_ERROR "${WORK}/${picture} differs from the native ${NATIVE_SVG}")
  endif()
endforeach()
