# The architecture page tells the truth: every file or folder of the repository it names in
# backticks exists, and its picture's source is what docs/architecture.cmake makes of the rooms
# today. Run as  cmake -DROOT=<the repository> -DWORK=<a scratch folder> -P architecture_test.cmake
cmake_minimum_required(VERSION 3.20)
set(faults "")

file(READ ${ROOT}/docs/architecture.md page)
string(REGEX MATCHALL "`[a-z_]+/[A-Za-z0-9_./*-]*`" named "${page}")
list(REMOVE_DUPLICATES named)
set(checked 0)
foreach(quoted IN LISTS named)
  string(REPLACE "`" "" path "${quoted}")
  string(REGEX MATCH "^[a-z_]+" top "${path}")
  # Only the repository's own folders: fl_file/ and build/ are made at run time.
  if(NOT IS_DIRECTORY ${ROOT}/${top} OR top STREQUAL "build")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(GLOB matches ${ROOT}/${path})
  if(NOT matches AND NOT EXISTS ${ROOT}/${path})
    string(APPEND faults "\n  docs/architecture.md names ${path}, which does not exist")
  endif()
endforeach()
if(checked LESS 20)
  string(APPEND faults "\n  only ${checked} paths found in docs/architecture.md: is the pattern right?")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -DOUT=${WORK}/architecture.dot
  -P ${ROOT}/docs/architecture.cmake RESULT_VARIABLE status)
file(READ ${WORK}/architecture.dot drawn)
file(READ ${ROOT}/docs/architecture.dot kept)
if(NOT status EQUAL 0 OR NOT drawn STREQUAL kept)
  string(APPEND faults "\n  docs/architecture.dot is not what the rooms make today: "
    "run bash tools/architecture-picture.sh")
endif()

if(faults)
  message(FATAL_ERROR "the architecture page is out of date:${faults}")
endif()
message(STATUS "${checked} paths named, all there; the picture matches the rooms")
