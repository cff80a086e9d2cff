# Builds a second Windows tree from SOURCE_DIR with the settings of the first (TREE_CACHE) in the
# new folder SECOND_TREE, then compares the SHA-256 of every file of the two release packages
# NAME and of the two ZIPs, and looks in every file for the folders of the sources and of both
# builds: none may be in them.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${SECOND_TREE})
execute_process(
  COMMAND ${CMAKE_COMMAND} -G ${GENERATOR} -C ${TREE_CACHE} -S ${SOURCE_DIR} -B ${SECOND_TREE}
  OUTPUT_QUIET
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${SECOND_TREE} --target release -j 2
  OUTPUT_QUIET
  COMMAND_ERROR_IS_FATAL ANY)

set(first ${FIRST_TREE}/release)
set(second ${SECOND_TREE}/release)
file(GLOB_RECURSE first_files RELATIVE ${first}/${NAME} ${first}/${NAME}/*)
file(GLOB_RECURSE second_files RELATIVE ${second}/${NAME} ${second}/${NAME}/*)
if(NOT first_files STREQUAL second_files)
  message(FATAL_ERROR "the packages hold different files:\n${first_files}\n${second_files}")
endif()

set(differ "")
set(folders ${SOURCE_DIR} ${FIRST_TREE} ${SECOND_TREE})
list(TRANSFORM first_files PREPEND ${NAME}/)
foreach(file IN LISTS first_files ITEMS ${NAME}.zip)
  file(SHA256 ${first}/${file} first_sum)
  file(SHA256 ${second}/${file} second_sum)
  message(STATUS "${first_sum}  ${file}")
  if(NOT first_sum STREQUAL second_sum)
    string(APPEND differ "  ${file}: ${first_sum} here, ${second_sum} in ${SECOND_TREE}\n")
  endif()
  foreach(folder IN LISTS folders)
    file(STRINGS ${second}/${file} found REGEX "${folder}" LIMIT_COUNT 1)
    if(found)
      string(APPEND differ "  ${file} holds the build machine's folder ${folder}\n")
    endif()
  endforeach()
endforeach()
if(NOT differ STREQUAL "")
  # The first tree is the native build's: after a new commit, build it again before the test.
  message(FATAL_ERROR "the second build differs from ${FIRST_TREE}:\n${differ}")
endif()
