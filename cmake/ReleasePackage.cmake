# The release for Windows players, made by the Windows tree: <build>/release/NAME.zip (NAME
# from cmake/ReleaseContents.cmake) holding one folder NAME/ with the four DLLs and kestrane.exe
# without their symbols, README.txt, CHANGES.txt, LICENSE.txt and THIRD-PARTY-NOTICES.txt (with
# Windows line endings), the ready command files in fl_file/, the player's guide and its
# companion pages as HTML with their pictures in docs/, and SHA256SUMS.
# cmake/MakeReleaseZip.cmake packs it; tools/release.sh makes it in a fresh tree.
include(${CMAKE_SOURCE_DIR}/cmake/ReleaseContents.cmake)
find_program(KESTRANE_CMARK_GFM cmark-gfm)
find_program(KESTRANE_ZIP zip)
if(NOT KESTRANE_CMARK_GFM OR NOT KESTRANE_ZIP)
  message(FATAL_ERROR "the release package needs cmark-gfm and zip "
    "(tools/install-deps.sh installs them)")
endif()

set(release_dir ${CMAKE_BINARY_DIR}/release)
set(doc_files)
foreach(page IN LISTS KESTRANE_RELEASE_PAGES)
  set(html ${release_dir}/pages/${page}.html)
  add_custom_command(OUTPUT ${html}
    COMMAND ${CMAKE_COMMAND} -DCMARK=${KESTRANE_CMARK_GFM}
      -DPAGE=${CMAKE_SOURCE_DIR}/docs/${page}.md -DOUT=${html}
      -P ${CMAKE_SOURCE_DIR}/cmake/RenderPage.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/${page}.md ${CMAKE_SOURCE_DIR}/cmake/RenderPage.cmake
    COMMENT "Rendering docs/${page}.md"
    VERBATIM)
  list(APPEND doc_files ${html})
endforeach()
foreach(picture IN LISTS KESTRANE_RELEASE_PICTURES)
  list(APPEND doc_files ${CMAKE_SOURCE_DIR}/docs/${picture})
endforeach()

# The texts at the top of the package, as Notepad shows them best: with Windows line endings.
set(texts)
foreach(pair IN ITEMS "docs/release-README.txt|README.txt" "CHANGELOG.md|CHANGES.txt"
                      "LICENSE|LICENSE.txt" "THIRD-PARTY-NOTICES.txt|THIRD-PARTY-NOTICES.txt")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 packaged)
  configure_file(${CMAKE_SOURCE_DIR}/${source} ${release_dir}/${packaged} @ONLY NEWLINE_STYLE CRLF)
  list(APPEND texts ${release_dir}/${packaged})
endforeach()

# The binaries without their symbols (the build's own keep them). strip would write the time
# into the PE header: SOURCE_DATE_EPOCH=0 writes 0, as the linker does.
set(binaries "kestrane-sim|kestrane.exe")
set(deliverables)
foreach(entry IN LISTS KESTRANE_BUILDS)
  list(GET entry 0 name)
  list(APPEND binaries "${name}|${name}.dll")
  list(APPEND deliverables ${name})
endforeach()
set(top_files ${texts})
foreach(pair IN LISTS binaries)
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 binary)
  list(GET pair 1 file_name)
  set(stripped ${release_dir}/stripped/${file_name})
  add_custom_command(OUTPUT ${stripped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${release_dir}/stripped
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
      ${CMAKE_STRIP} --strip-all -o ${stripped} $<TARGET_FILE:${binary}>
    DEPENDS ${binary}
    COMMENT "Stripping ${file_name} for the release"
    VERBATIM)
  list(APPEND top_files ${stripped})
endforeach()

set(contents ${release_dir}/contents.cmake)
file(GENERATE OUTPUT ${contents} CONTENT "set(NAME ${KESTRANE_RELEASE_NAME})
set(OUT_DIR ${release_dir})
set(SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(ZIP ${KESTRANE_ZIP})
set(TOP_FILES \"${top_files}\")
set(COMMAND_FILES \"${KESTRANE_READY_COMMAND_FILES}\")
set(DOC_FILES \"${doc_files}\")
")

# Packed at every build: the time stamps come from the commit, which may change without a file.
add_custom_target(release ALL
  COMMAND ${CMAKE_COMMAND} -DCONTENTS=${contents} -P ${CMAKE_SOURCE_DIR}/cmake/MakeReleaseZip.cmake
  DEPENDS ${doc_files} ${top_files} ${KESTRANE_READY_COMMAND_FILES}
    ${CMAKE_SOURCE_DIR}/cmake/MakeReleaseZip.cmake
  BYPRODUCTS ${release_dir}/${KESTRANE_RELEASE_NAME}.zip
  COMMENT "Packing ${KESTRANE_RELEASE_NAME}.zip"
  VERBATIM)
add_dependencies(release kestrane-sim ${deliverables})
