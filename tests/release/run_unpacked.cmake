# Runs SCENARIO with the kestrane.exe of the unpacked release ZIP under Wine, in the package's
# folder and with no --dir, as a player starts it there: its command files come from the
# package's fl_file/. The ZIP is unpacked into a folder named FOLDER, such as "Zoë 日本" (many
# players' own folders have such names), and every path lies in it:
# - the scenario, copied there: its trace must equal the native one beside it (up to what
#   cmake/WindowsTrace.cmake lets differ);
# - the map that --map draws there: the same bytes as the native simulator (KESTRANE_SIM) draws;
# - a command file of the package's fl_file/, saved by Notepad with a byte-order mark, that
#   --check checks: it names only the mark.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/unpack.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/WineRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/WindowsTrace.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/TraceCompare.cmake)
set(KESTRANE_WINE_FOLDER "${package}")

get_filename_component(scenario_name ${SCENARIO} NAME)
file(COPY ${SCENARIO} DESTINATION "${package}")
set(map "map of the drill.svg")
kestrane_run_under_wine(120 "${package}/kestrane.exe" --build sandbox_plymouth
  --script ${scenario_name} --map ${map})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kestrane.exe exited with ${status}\n${errors}")
endif()
string(REGEX REPLACE "\\.kscn$" ".trace" expected_file ${SCENARIO})
file(READ ${expected_file} expected)
kestrane_comparable_traces(trace expected)
kestrane_require_trace("${trace}" "${expected}" ${WORK} "trace differs from ${expected_file}")

# The native simulator plays the same scenario with the same command files.
file(COPY "${package}/fl_file" DESTINATION ${WORK}/native)
execute_process(COMMAND ${KESTRANE_SIM} --build sandbox_plymouth --script ${SCENARIO}
    --dir ${WORK}/native --map ${WORK}/native/map.svg
  OUTPUT_QUIET RESULT_VARIABLE native_status)
file(SHA256 "${package}/${map}" windows_sum)
file(SHA256 ${WORK}/native/map.svg native_sum)
if(NOT native_status EQUAL 0 OR NOT windows_sum STREQUAL native_sum)
  message(FATAL_ERROR "the map kestrane.exe drew in ${package} differs from the native one "
    "(${WORK}/native/map.svg)")
endif()

string(ASCII 239 187 191 byte_order_mark)
file(WRITE "${package}/fl_file/notepad waves.txt" "${byte_order_mark}grp 0 LP3\r\nloc 0 10,20\r\n")
# (A slash: the macro would read a backslash and the n after it as a line end.)
kestrane_run_under_wine(120 "${package}/kestrane.exe" --check "fl_file/notepad waves.txt")
set(expected_check "fl_file/notepad waves.txt:1: warning bom: the file starts with a byte-order \
mark (as Notepad saves UTF-8): load skips it, earlier builds of the mission refuse the first \
line for it\n")
if(NOT status EQUAL 0 OR NOT trace STREQUAL expected_check)
  message(FATAL_ERROR "the check of a file in ${package} exits ${status} and prints\n${trace}"
    "${errors}\nnot\n${expected_check}")
endif()
