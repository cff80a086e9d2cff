# Fails when a module object defines a writable global that the module does not declare
# changeable with KESTRANE_RELOADED (mission/core/reloaded.h): linked into its host, the module
# keeps its globals from one load to the next, and only the declared ones are built afresh.
# Reads the WebAssembly objects' data segments, one per global and named after it: `.data.NAME`
# and `.bss.NAME` are writable (`.rodata.NAME` and `.data.rel.ro.NAME` are not). A global X (or the guard of a
# function's static X) needs the registration `reloaded_X` in the same scope and object; the
# registrations themselves and the list of them (namespace `reloaded`) are the mechanism.
# Takes READOBJ, CXXFILT and OBJECTS (separated by |).
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" objects "${OBJECTS}")
set(failures "")
foreach(object IN LISTS objects)
  execute_process(COMMAND ${READOBJ} --sections ${object}
    OUTPUT_VARIABLE sections RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot read ${object}")
  endif()
  string(REGEX MATCHALL "Name: \\.(data|bss|tdata|tbss)\\.[^\n]+" segments "${sections}")
  set(mangled "")
  list(FILTER segments EXCLUDE REGEX "^Name: \\.data\\.rel\\.ro\\.")
  foreach(segment IN LISTS segments)
    string(REGEX REPLACE "^Name: \\.[a-z]+\\." "" name "${segment}")
    list(APPEND mangled ${name})
  endforeach()
  if(NOT mangled)
    continue()
  endif()
  execute_process(COMMAND ${CXXFILT} ${mangled} OUTPUT_VARIABLE demangled)
  string(REPLACE "\n" ";" globals "${demangled}")
  list(FILTER globals EXCLUDE REGEX "^$")
  foreach(global IN LISTS globals)
    string(REGEX REPLACE "^guard variable for " "" global "${global}")
    if(global MATCHES "^reloaded::" OR global MATCHES "(^|::)reloaded_[^:]*$")
      continue()
    endif()
    if(global MATCHES "^(.*::)([^:]+)$")
      set(registration "${CMAKE_MATCH_1}reloaded_${CMAKE_MATCH_2}")
    else()
      set(registration "reloaded_${global}")
    endif()
    list(FIND globals "${registration}" found)
    if(found EQUAL -1)
      get_filename_component(file ${object} NAME)
      string(APPEND failures "\n  ${file}: ${global}")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "writable globals of the module without KESTRANE_RELOADED beside them "
    "(mission/core/reloaded.h): linked into the WebAssembly host they would keep their value from "
    "one load to the next:${failures}")
endif()
