# The package's pages and README.txt as a Windows player reads them, through package_pages.js
# (SCRIPT, run by NODE) on the unpacked ZIP:
# - MODE names: every program and path they name is one the package holds. That the check sees
#   such a fault is shown too: the package with each fault below planted into a page must fail.
# - MODE run: every kestrane.exe line they quote runs as written under Wine (WINE).
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/unpack.cmake)

function(check_pages folder expected_status output_var)
  execute_process(COMMAND ${NODE} ${SCRIPT} ${MODE} ${folder} ${WINE} ${WORK}/runs
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "package_pages.js ${MODE} ${folder} exits ${status}, "
      "not ${expected_status}:\n${output}${errors}")
  endif()
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

check_pages(${package} 0 output)
message(STATUS "${output}")
if(NOT MODE STREQUAL "names")
  return()
endif()

# Each fault in a page of its own copy of the package, and the name the check must give.
set(plants
  "<code>bash tools/run.sh</code>|bash"
  "<pre><code>build/bin/kestrane-sim --check fl_file/x.txt\n</code></pre>|kestrane-sim"
  "<code>tools/wine</code>|tools/wine"
  "<p>see <code>examples/ready/wave_drill.kscn</code></p>|examples/ready/wave_drill.kscn"
  "<code>$HOME</code>|$HOME"
  "<code>--dir /tmp/scratch</code>|/tmp/scratch")
foreach(plant IN LISTS plants)
  string(REPLACE "|" ";" plant "${plant}")
  list(GET plant 0 html)
  list(GET plant 1 named)
  set(planted ${WORK}/planted)
  file(REMOVE_RECURSE ${planted})
  file(COPY ${package}/ DESTINATION ${planted})
  file(READ ${planted}/docs/guide.html page)
  string(REPLACE "</body>" "${html}</body>" page "${page}")
  file(WRITE ${planted}/docs/guide.html "${page}")
  check_pages(${planted} 1 output)
  string(FIND "${output}" "docs/guide.html: names" found)
  string(FIND "${output}" "${named}" found_name)
  if(found EQUAL -1 OR found_name EQUAL -1)
    message(FATAL_ERROR "a page naming ${named} fails the check without naming it:\n${output}")
  endif()
endforeach()
