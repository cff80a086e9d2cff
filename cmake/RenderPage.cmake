# Renders one Markdown page of docs/ (PAGE) into a whole HTML page (OUT) with cmark-gfm (CMARK),
# for the release package, where the pages lie side by side as NAME.html:
# - the page speaks to a Windows player who has only the package: of the text marked for one
#   reader, it keeps what is for the package and leaves out what is for the repository. A line
#   "<!-- repository -->" up to a line "<!-- /repository -->" is the repository's only; a line
#   "<!-- package" up to a line "-->" holds Markdown for the package only (a comment, which the
#   repository's view does not show). The marks may be indented, as the text of a list item is;
# - a link to another page, NAME.md, leads to NAME.html;
# - each heading gets the id that GitHub gives it, so that the links to #sections that work on
#   GitHub work in the package too (cmark-gfm gives headings none).
cmake_minimum_required(VERSION 3.20)

# `begin` and `end` of the line of `text` that holds the character at `at` (end past its LF).
function(line_around text at begin_var end_var)
  string(SUBSTRING "${text}" 0 ${at} before)
  string(FIND "${before}" "\n" begin REVERSE)
  math(EXPR begin "${begin} + 1")
  string(SUBSTRING "${text}" ${at} -1 after)
  string(FIND "${after}" "\n" length)
  if(length EQUAL -1)
    string(LENGTH "${after}" length)
  else()
    math(EXPR length "${length} + 1")
  endif()
  math(EXPR end "${at} + ${length}")
  set(${begin_var} ${begin} PARENT_SCOPE)
  set(${end_var} ${end} PARENT_SCOPE)
endfunction()

# `text` without the characters from `begin` up to `end`.
function(cut text_var begin end)
  set(text "${${text_var}}")
  string(SUBSTRING "${text}" 0 ${begin} before)
  string(SUBSTRING "${text}" ${end} -1 after)
  set(${text_var} "${before}${after}" PARENT_SCOPE)
endfunction()

# The first `mark` at or after `from`, -1 when there is none.
function(find_after text mark from at_var)
  string(SUBSTRING "${text}" ${from} -1 rest)
  string(FIND "${rest}" "${mark}" at)
  if(NOT at EQUAL -1)
    math(EXPR at "${at} + ${from}")
  endif()
  set(${at_var} ${at} PARENT_SCOPE)
endfunction()

# Every text of `markdown` from a line with `open` to the next line with `close`: with `keep`,
# only the two lines of the marks go, otherwise the whole text goes with them.
function(take_marked markdown_var open_mark close_mark keep)
  set(markdown "${${markdown_var}}")
  while(TRUE)
    string(FIND "${markdown}" "${open_mark}" open)
    if(open EQUAL -1)
      break()
    endif()
    find_after("${markdown}" "${close_mark}" ${open} close)
    if(close EQUAL -1)
      message(FATAL_ERROR "${PAGE}: ${open_mark} without ${close_mark}")
    endif()
    if(keep)
      line_around("${markdown}" ${close} begin end)
      cut(markdown ${begin} ${end})
      line_around("${markdown}" ${open} begin end)
    else()
      line_around("${markdown}" ${open} begin ignored)
      line_around("${markdown}" ${close} ignored end)
    endif()
    cut(markdown ${begin} ${end})
  endwhile()
  set(${markdown_var} "${markdown}" PARENT_SCOPE)
endfunction()

file(READ ${PAGE} markdown)
set(markdown "\n${markdown}")
take_marked(markdown "<!-- repository -->" "<!-- /repository -->" FALSE)
take_marked(markdown "<!-- package" "-->" TRUE)
if(markdown MATCHES "/repository -->")
  message(FATAL_ERROR "${PAGE}: <!-- /repository --> without <!-- repository -->")
endif()
string(SUBSTRING "${markdown}" 1 -1 markdown)
set(package_markdown ${OUT}.md)
file(WRITE ${package_markdown} "${markdown}")

execute_process(
  COMMAND ${CMARK} --to html --extension table --extension autolink ${package_markdown}
  OUTPUT_VARIABLE body
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmark-gfm could not render ${PAGE} (status ${status})")
endif()

string(REGEX REPLACE "href=\"([^\":#/]+)\\.md([#\"])" "href=\"\\1.html\\2" body "${body}")

# GitHub's id of a heading: its text in small letters, without the characters that are neither
# letters, digits, blanks, hyphens nor underscores, blanks made hyphens; a repeated id gets -1,
# -2, ...
function(heading_id heading taken_var id_var)
  string(REGEX REPLACE "<[^>]*>" "" text "${heading}")
  string(REPLACE "&quot;" "\"" text "${text}")
  string(REPLACE "&lt;" "<" text "${text}")
  string(REPLACE "&gt;" ">" text "${text}")
  string(REPLACE "&amp;" "&" text "${text}")
  string(TOLOWER "${text}" text)
  string(REGEX REPLACE "[^a-z0-9 _-]" "" text "${text}")
  string(REPLACE " " "-" id "${text}")
  set(taken ${${taken_var}})
  set(candidate ${id})
  set(repeat 0)
  while(candidate IN_LIST taken)
    math(EXPR repeat "${repeat} + 1")
    set(candidate ${id}-${repeat})
  endwhile()
  list(APPEND taken ${candidate})
  set(${taken_var} ${taken} PARENT_SCOPE)
  set(${id_var} ${candidate} PARENT_SCOPE)
endfunction()

set(html "")
set(rest "${body}")
set(taken_ids)
set(title "")
while(rest MATCHES "<h([1-6])>([^\n]*)</h[1-6]>")
  set(heading "${CMAKE_MATCH_0}")
  set(level ${CMAKE_MATCH_1})
  set(content "${CMAKE_MATCH_2}")
  if(title STREQUAL "")
    string(REGEX REPLACE "<[^>]*>" "" title "${content}")
  endif()
  heading_id("${content}" taken_ids id)
  string(FIND "${rest}" "${heading}" at)
  string(SUBSTRING "${rest}" 0 ${at} before)
  string(LENGTH "${heading}" length)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
  string(APPEND html "${before}<h${level} id=\"${id}\">${content}</h${level}>")
endwhile()
string(APPEND html "${rest}")

file(WRITE ${OUT} "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<title>${title}</title>
<style>
body { max-width: 52em; margin: 2em auto; padding: 0 1em; font-family: sans-serif; line-height: 1.5; }
code, pre { font-family: monospace; background: #f3f3f3; }
pre { padding: 0.6em; overflow-x: auto; }
table { border-collapse: collapse; }
th, td { border: 1px solid #bbb; padding: 0.3em 0.6em; vertical-align: top; }
img { max-width: 100%; }
</style>
</head>
<body>
${html}</body>
</html>
")
