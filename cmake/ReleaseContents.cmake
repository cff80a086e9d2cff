# What the Windows release package holds, read by the Windows build that makes it
# (cmake/ReleasePackage.cmake) and by the tests that check it (tests/release/).
#
# Its version is the one the module reports: the constant in mission/core/version.h, read here at
# configure time (a change there configures again).
set(version_header ${CMAKE_SOURCE_DIR}/mission/core/version.h)
file(STRINGS ${version_header} version_line REGEX "^#define KESTRANE_VERSION \"[^\"]+\"")
if(NOT version_line MATCHES "\"([^\"]+)\"")
  message(FATAL_ERROR "no #define KESTRANE_VERSION \"...\" in ${version_header}")
endif()
set(KESTRANE_VERSION ${CMAKE_MATCH_1})
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${version_header})

# The ZIP and the one folder inside it that a player unpacks.
set(KESTRANE_RELEASE_NAME varnholdrift-sandbox-${KESTRANE_VERSION}-win32)

# The player's guide and the pages it links to, from docs/NAME.md to docs/NAME.html, and the
# pictures those pages show.
set(KESTRANE_RELEASE_PAGES guide command-files map)
set(KESTRANE_RELEASE_PICTURES demo-map.png)

# The ready command files, for the package's fl_file/ as for dist/fl_file.
file(GLOB KESTRANE_READY_COMMAND_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/fl_file/*.txt)
