# Runs SCENARIO with the kestrane.exe of the unpacked release ZIP under Wine, in the package's
# folder and with no --dir, as a player starts it there: its command files come from the
# package's fl_file/. The trace must equal the native one beside the scenario (up to what
# cmake/WindowsTrace.cmake lets differ).
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/unpack.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/WineRun.cmake)
set(KESTRANE_WINE_FOLDER ${package})
kestrane_run_under_wine(120 ${package}/kestrane.exe --build sandbox_plymouth --script ${SCENARIO})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kestrane.exe exited with ${status}\n${errors}")
endif()

string(REGEX REPLACE "\\.kscn$" ".trace" expected_file ${SCENARIO})
file(READ ${expected_file} expected)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/WindowsTrace.cmake)
kestrane_comparable_traces(trace expected)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/TraceCompare.cmake)
kestrane_require_trace("${trace}" "${expected}" ${WORK} "trace differs from ${expected_file}")
