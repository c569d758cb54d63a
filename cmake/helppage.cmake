# The help page is written once, app/korvello.htm.in, for both hosts; each
# build writes its host's page from it. In the source, the text after
# <!--linux--> belongs to the Linux page alone, the text after <!--windows-->
# to the Windows page alone, and the text after <!--both--> to both again. A
# marker that stands alone on its line is dropped with its line; one inside a
# line switches hosts there, for a word or two.
#
# Included, this file gives korvello_help_page(HOST OUTPUT), which adds the
# build step that writes HOST's page (linux or windows) to OUTPUT. Run with
#   cmake -DHOST=linux|windows -DSOURCE=IN -DOUTPUT=OUT -P helppage.cmake
# it writes the page.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(KORVELLO_HELP_PAGE_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
  function(korvello_help_page host output)
    set(source ${PROJECT_SOURCE_DIR}/app/korvello.htm.in)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DHOST=${host} -DSOURCE=${source} -DOUTPUT=${output}
              -P ${KORVELLO_HELP_PAGE_SCRIPT}
      DEPENDS ${source} ${KORVELLO_HELP_PAGE_SCRIPT}
      COMMENT "Writing the ${host} help page"
      VERBATIM)
  endfunction()
  return()
endif()

cmake_minimum_required(VERSION 3.25)
if(NOT HOST MATCHES "^(linux|windows)$")
  message(FATAL_ERROR "HOST is linux or windows, not '${HOST}'")
endif()
file(READ "${SOURCE}" text)
set(page "")
set(for both)
while(TRUE)
  string(REGEX MATCH "<!--(linux|windows|both)-->" marker "${text}")
  if(marker STREQUAL "")
    break()
  endif()
  set(next ${CMAKE_MATCH_1})
  string(FIND "${text}" "${marker}" at)
  string(SUBSTRING "${text}" 0 ${at} before)
  string(LENGTH "${marker}" length)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${text}" ${after} -1 text)
  if(for STREQUAL "both" OR for STREQUAL "${HOST}")
    string(APPEND page "${before}")
  endif()
  # Alone on its line: the line end after it goes too.
  if((before STREQUAL "" OR before MATCHES "\n$") AND text MATCHES "^\n")
    string(SUBSTRING "${text}" 1 -1 text)
  endif()
  set(for ${next})
endwhile()
if(NOT for STREQUAL "both")
  message(FATAL_ERROR "${SOURCE}: the text after the last <!--${for}--> is never handed back "
                      "to both hosts with <!--both-->")
endif()
string(APPEND page "${text}")
file(WRITE "${OUTPUT}" "${page}")
