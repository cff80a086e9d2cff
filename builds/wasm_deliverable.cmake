# A deliverable in the WebAssembly build: the simulator with the module linked in, one program
# per deliverable (bin/NAME.js and bin/NAME.wasm), run under node by tools/kestrane-sim-wasm.
# The host's static loader finds the exported functions in a generated table, and the build
# fails when the module keeps a global that an unload would not build afresh.

find_program(KESTRANE_LLVM_READOBJ NAMES llvm-readobj llvm-readobj-14
  HINTS ${EMSCRIPTEN_ROOT_PATH}/../../bin /usr/lib/llvm-14/bin REQUIRED)
find_program(KESTRANE_LLVM_CXXFILT NAMES llvm-cxxfilt llvm-cxxfilt-14 c++filt
  HINTS /usr/lib/llvm-14/bin REQUIRED)
# Binaryen's optimizer, which Emscripten runs at the link, once more over the page's engines.
find_program(KESTRANE_WASM_OPT wasm-opt REQUIRED)

# The playground page: its own files beside the engines of the four deliverables.
set(KESTRANE_PLAYGROUND_DIR ${CMAKE_SOURCE_DIR}/dist/playground)
# The service worker is written in afterwards, with the version of what it keeps.
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/playground/*)
set(worker_template ${CMAKE_SOURCE_DIR}/playground/service-worker.js)
list(REMOVE_ITEM page_files ${worker_template})
add_custom_target(playground_page
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRANE_PLAYGROUND_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${KESTRANE_PLAYGROUND_DIR}
  DEPENDS ${page_files})

function(kestrane_wasm_deliverable name)
  set(declarations "")
  set(entries "")
  foreach(export IN LISTS ARGN)
    if(export IN_LIST KESTRANE_DATA_EXPORTS)
      continue()
    endif()
    if(export STREQUAL "InitProc" OR export STREQUAL "StatusProc")
      string(APPEND declarations "int ${export}();\n")
    elseif(export STREQUAL "GetSaveRegions")
      string(APPEND declarations "void ${export}(SaveRegionRecord*);\n")
    else()
      string(APPEND declarations "void ${export}();\n")
    endif()
    string(APPEND entries "    {\"${export}\", reinterpret_cast<void*>(&${export})},\n")
  endforeach()
  set(table ${CMAKE_CURRENT_BINARY_DIR}/${name}_linked_exports.cpp)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/linked_exports.cpp.in ${table} @ONLY)

  add_executable(${name}_wasm
    ${KESTRANE_MODULE_OBJECTS} $<TARGET_OBJECTS:${name}_objects>
    ${CMAKE_SOURCE_DIR}/mission/library_entry.cpp ${table})
  target_include_directories(${name}_wasm PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_wasm PRIVATE kestrane_sim_main)
  set_target_properties(${name}_wasm PROPERTIES OUTPUT_NAME ${name} SUFFIX .js)
  # A signature in the table that differs from the module's own fails the link.
  target_link_options(${name}_wasm PRIVATE -Wl,--fatal-warnings
    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

  # The page's engine: the same objects with the page's session in place of main, its game
  # folder in the browser's memory with fl_file/ kept in IndexedDB, and the ready command files
  # inside under /ready.
  add_executable(${name}_web
    ${KESTRANE_MODULE_OBJECTS} $<TARGET_OBJECTS:${name}_objects>
    ${CMAKE_SOURCE_DIR}/mission/library_entry.cpp ${table})
  target_include_directories(${name}_web PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_web PRIVATE kestrane_web_session)
  set_target_properties(${name}_web PROPERTIES OUTPUT_NAME ${name} SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${KESTRANE_PLAYGROUND_DIR})
  target_link_options(${name}_web PRIVATE -Wl,--fatal-warnings
    -sENVIRONMENT=web,worker -sMODULARIZE=1 -sEXPORT_NAME=kestrane_${name} --no-entry -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=ccall,FS
    --embed-file ${CMAKE_SOURCE_DIR}/examples/fl_file@/ready)
  # Optimized once more over the finished engine (with the link's wasm features), it loses about
  # 17 KB that the link's own pass leaves. (Flattening and rebuilding its control flow too would
  # take 10 KB more, but the map and `:advance` then run up to three times slower.)
  add_custom_command(TARGET ${name}_web POST_BUILD
    COMMAND ${KESTRANE_WASM_OPT} -Oz --mvp-features --enable-mutable-globals
      ${KESTRANE_PLAYGROUND_DIR}/${name}.wasm -o ${KESTRANE_PLAYGROUND_DIR}/${name}.wasm
    VERBATIM)
  add_dependencies(${name}_web ${name}_globals playground_page)
  set_property(GLOBAL APPEND PROPERTY KESTRANE_PLAYGROUND_ENGINES ${name})

  set(objects ${KESTRANE_MODULE_OBJECTS} $<TARGET_OBJECTS:${name}_objects>)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_globals_checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DREADOBJ=${KESTRANE_LLVM_READOBJ}
      -DCXXFILT=${KESTRANE_LLVM_CXXFILT} "-DOBJECTS=$<JOIN:${objects},|>"
      -P ${CMAKE_SOURCE_DIR}/cmake/CheckModuleGlobals.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${objects} ${CMAKE_SOURCE_DIR}/cmake/CheckModuleGlobals.cmake
    COMMENT "Checking that ${name} declares every changeable global"
    VERBATIM)
  add_custom_target(${name}_globals DEPENDS ${stamp})
  add_dependencies(${name}_globals ${KESTRANE_MODULE_FLOOR_TARGETS} ${name}_objects)
  add_dependencies(${name}_wasm ${name}_globals)
endfunction()

# The page's service worker, once every engine is built: it keeps the page's files and each
# engine for offline use, under a version made from their content (cmake/PlaygroundWorker.cmake).
function(kestrane_playground_worker)
  get_property(engines GLOBAL PROPERTY KESTRANE_PLAYGROUND_ENGINES)
  set(kept "")
  foreach(file IN LISTS page_files)
    get_filename_component(file_name ${file} NAME)
    list(APPEND kept ${file_name})
  endforeach()
  foreach(engine IN LISTS engines)
    list(APPEND kept ${engine}.js ${engine}.wasm)
  endforeach()
  add_custom_target(playground_worker ALL
    COMMAND ${CMAKE_COMMAND} -DPAGE=${KESTRANE_PLAYGROUND_DIR} -DTEMPLATE=${worker_template}
      "-DFILES=$<JOIN:${kept},|>" -P ${CMAKE_SOURCE_DIR}/cmake/PlaygroundWorker.cmake
    VERBATIM)
  foreach(engine IN LISTS engines)
    add_dependencies(playground_worker ${engine}_web)
  endforeach()
endfunction()
