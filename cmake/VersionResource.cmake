# The version resource of a Windows binary (builds/version_info.rc), from the module's one version
# constant: its four numbers are the numbers of the version text (0.4.3-158 gives 0,4,3,158).
# windres compiles it apart, into an object of the target: the C++ options (warnings, size,
# link-time optimisation, path maps) mean nothing to it.
include(${CMAKE_SOURCE_DIR}/cmake/ReleaseContents.cmake)
string(REGEX MATCHALL "[0-9]+" version_numbers "${KESTRANE_VERSION}")
list(LENGTH version_numbers count)
if(count GREATER 4)
  message(FATAL_ERROR "the version ${KESTRANE_VERSION} has more than four numbers")
endif()
while(count LESS 4)
  list(APPEND version_numbers 0)
  math(EXPR count "${count} + 1")
endwhile()
list(JOIN version_numbers "," KESTRANE_VERSION_NUMBERS)

# The resource of `target`; further arguments are definitions that choose its texts (a DLL:
# KESTRANE_DELIVERABLE=NAME and its two switches).
function(kestrane_version_resource target)
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.obj)
  set(definitions -DKESTRANE_VERSION_NUMBERS=${KESTRANE_VERSION_NUMBERS})
  foreach(definition IN LISTS ARGN)
    list(APPEND definitions -D${definition})
  endforeach()
  set(source ${CMAKE_SOURCE_DIR}/builds/version_info.rc)
  add_custom_command(OUTPUT ${object}
    COMMAND ${CMAKE_RC_COMPILER} ${definitions} -I ${CMAKE_SOURCE_DIR} -O coff -i ${source}
      -o ${object}
    DEPENDS ${source} ${CMAKE_SOURCE_DIR}/mission/core/version.h
      ${CMAKE_SOURCE_DIR}/mission/level_description.h
    COMMENT "Compiling the version resource of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${object})
endfunction()
