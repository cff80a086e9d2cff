# Unpacks the release ZIP into a new folder WORK/FOLDER (FOLDER defaults to "unpacked"), as a
# player does, and checks that it holds the one folder NAME; `package` is that folder.
if(NOT DEFINED FOLDER)
  set(FOLDER unpacked)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY "${WORK}/${FOLDER}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP}
  WORKING_DIRECTORY "${WORK}/${FOLDER}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${ZIP}")
endif()
file(GLOB top RELATIVE "${WORK}/${FOLDER}" "${WORK}/${FOLDER}/*")
if(NOT top STREQUAL NAME)
  message(FATAL_ERROR "${ZIP} should hold the one folder ${NAME}, not: ${top}")
endif()
set(package "${WORK}/${FOLDER}/${NAME}")
