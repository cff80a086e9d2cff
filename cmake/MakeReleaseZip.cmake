# Packs the release: CONTENTS (written by cmake/ReleasePackage.cmake) names the package (NAME),
# its folder (OUT_DIR), the files for the top of the package (TOP_FILES), for fl_file/
# (COMMAND_FILES) and for docs/ (DOC_FILES), the source tree (SOURCE_DIR) and Info-ZIP's zip
# (ZIP). Lays them out in OUT_DIR/NAME/ with SHA256SUMS beside them, and packs that folder into
# OUT_DIR/NAME.zip.
#
# The same sources give the same ZIP, byte for byte: the entries come in sorted order, each
# with mode 644 and the time of the sources' commit (SOURCE_DATE_EPOCH when it is set; without
# git, the first time a ZIP can hold), and no extra fields (zip -X: no owner, no access or
# change time). CPack and `cmake -E tar` cannot give that: both write each file's access and
# change times from the disk.
cmake_minimum_required(VERSION 3.20)
include(${CONTENTS})

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    set(epoch 315532800)  # 1980-01-01 00:00:00 UTC
  endif()
endif()

set(package ${OUT_DIR}/${NAME})
file(REMOVE_RECURSE ${package})
set(mode FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(COPY ${TOP_FILES} DESTINATION ${package} ${mode})
file(COPY ${COMMAND_FILES} DESTINATION ${package}/fl_file ${mode})
file(COPY ${DOC_FILES} DESTINATION ${package}/docs ${mode})

file(GLOB_RECURSE files RELATIVE ${package} ${package}/*)
list(SORT files)
set(sums "")
foreach(file IN LISTS files)
  file(SHA256 ${package}/${file} sum)
  string(APPEND sums "${sum}  ${file}\n")
endforeach()
file(WRITE ${package}/SHA256SUMS "${sums}")
file(CHMOD ${package}/SHA256SUMS PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND files SHA256SUMS)
list(SORT files)

set(entries "")
set(paths "")
foreach(file IN LISTS files)
  string(APPEND entries "${NAME}/${file}\n")
  list(APPEND paths ${package}/${file})
endforeach()
execute_process(COMMAND touch -d @${epoch} ${paths} COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${OUT_DIR}/${NAME}.entries "${entries}")
file(REMOVE ${OUT_DIR}/${NAME}.zip)
# zip writes the time as local time: UTC keeps it the same on every machine.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -X -D -q -9 ${NAME}.zip -@
  WORKING_DIRECTORY ${OUT_DIR}
  INPUT_FILE ${OUT_DIR}/${NAME}.entries
  COMMAND_ERROR_IS_FATAL ANY)
