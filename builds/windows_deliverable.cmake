include(${CMAKE_SOURCE_DIR}/cmake/VersionResource.cmake)

# A deliverable as the game loads it: a DLL named QVNScript inside, exporting exactly the given
# names undecorated, importing the host interface from kestrane.exe by name, with its version
# resource. It also gives back what the C and C++ runtimes linked into it keep when it is
# unloaded (windows_runtime_*.cpp).
function(kestrane_windows_deliverable name eden alt)
  list(JOIN ARGN "\n    " export_lines)
  set(def ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
  file(CONFIGURE OUTPUT ${def} CONTENT "LIBRARY QVNScript\nEXPORTS\n    ${export_lines}\n" @ONLY)
  target_sources(${name} PRIVATE ${def}
    ${CMAKE_CURRENT_SOURCE_DIR}/windows_runtime_release.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/windows_runtime_objects.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/windows_terminate.cpp)
  # The import library of kestrane.exe; the C and C++ runtimes are linked in (toolchain file).
  target_link_libraries(${name} PRIVATE kestrane-sim)
  kestrane_version_resource(${name} KESTRANE_DELIVERABLE=${name}
    KESTRANE_COLONY_EDEN=${eden} KESTRANE_ALT_START=${alt})
  target_compile_options(${name} PRIVATE ${KESTRANE_SIZE_OPTIONS})
  target_compile_options(${name}_objects PRIVATE ${KESTRANE_SIZE_OPTIONS})
  # The game folder gets the DLL alone: no symbol tables.
  target_link_options(${name} PRIVATE -s ${KESTRANE_SIZE_OPTIONS} -Wl,--gc-sections)
endfunction()

# The DLLs ship with the game: the module's code is built for size, each function and datum in a
# section of its own so that the linker drops what nothing uses, and optimised across sources.
set(KESTRANE_SIZE_OPTIONS -Os -ffunction-sections -fdata-sections -flto)
foreach(floor IN LISTS KESTRANE_MODULE_FLOOR_TARGETS)
  target_compile_options(${floor} PRIVATE ${KESTRANE_SIZE_OPTIONS})
endforeach()
