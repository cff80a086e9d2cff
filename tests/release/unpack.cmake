# Unpacks the release ZIP into the new folder WORK/unpacked, as a player does, and checks that it
# holds the one folder NAME; `package` is that folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/unpacked)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP}
  WORKING_DIRECTORY ${WORK}/unpacked
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${ZIP}")
endif()
file(GLOB top RELATIVE ${WORK}/unpacked ${WORK}/unpacked/*)
if(NOT top STREQUAL NAME)
  message(FATAL_ERROR "${ZIP} should hold the one folder ${NAME}, not: ${top}")
endif()
set(package ${WORK}/unpacked/${NAME})
