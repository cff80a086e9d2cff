# The Windows tree's files are the same bytes wherever and whenever they are built from the same
# sources: no folder of the build machine inside them (__FILE__, debug information), and no
# link time in the PE headers and export directories.
# Of two maps that match, GCC takes the one given last: the build folder may lie inside the
# source folder.
add_compile_options(
  -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
  -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
add_link_options(LINKER:--no-insert-timestamp)
