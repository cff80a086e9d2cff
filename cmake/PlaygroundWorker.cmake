# Writes the playground's service worker into the page's folder: the list of files it keeps and a
# version made from their content, so that the same build gives the same worker and any change
# to a kept file gives a new one (which the browser then installs).
#   cmake -DPAGE=FOLDER -DTEMPLATE=playground/service-worker.js "-DFILES=a|b|..." -P PlaygroundWorker.cmake
string(REPLACE "|" ";" files "${FILES}")
set(contents "")
foreach(file IN LISTS files)
  file(SHA256 ${PAGE}/${file} sum)
  string(APPEND contents "${file} ${sum}\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 PLAYGROUND_VERSION)
string(REPLACE ";" " " PLAYGROUND_FILES "${files}")
# configure_file leaves the worker untouched when nothing changed.
configure_file(${TEMPLATE} ${PAGE}/service-worker.js @ONLY)
