# Fails when a file of the simulator includes a header of a room its own room may not use
# (rooms.cmake), or when a source file stands outside every room. Run as
#   cmake -DSIM_DIR=<the sim folder> [-DROOMS_FILE=<its rooms>] -P check_rooms.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT ROOMS_FILE)
  set(ROOMS_FILE ${SIM_DIR}/rooms.cmake)
endif()
include(${ROOMS_FILE})
set(faults "")

file(GLOB loose RELATIVE ${SIM_DIR} ${SIM_DIR}/*.cpp ${SIM_DIR}/*.h)
# The programs' entries stand above every room: the simulator's main and the page's session.
list(REMOVE_ITEM loose main.cpp web_session.cpp)
foreach(file IN LISTS loose)
  string(APPEND faults "\n  ${file} stands in no room")
endforeach()

foreach(room IN LISTS KESTRANE_SIM_ROOMS)
  set(allowed ${room} ${KESTRANE_SIM_USES_${room}})
  file(GLOB sources RELATIVE ${SIM_DIR} ${SIM_DIR}/${room}/*)
  foreach(file IN LISTS sources)
    file(STRINGS ${SIM_DIR}/${file} includes REGEX "^#include \"sim/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"sim/([^/\"]+)/" ignored "${line}")
      set(used "${CMAKE_MATCH_1}")
      if(NOT used IN_LIST allowed)
        string(APPEND faults "\n  ${file}: ${line} (room ${room} may use: ${allowed})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "the simulator's rooms are used against their direction:${faults}")
endif()
