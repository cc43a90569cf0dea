# The web page's template (webpage/page.html with page.css and page.js
# inlined where it says @STYLE@ and @SCRIPT@) as a generated source, made at
# build time, so that the three stay files of their own to edit and lint.
#
# Included from CMakeLists.txt: sets GRIDGEN_WEBPAGE_SOURCE and the command
# that makes it.  Run with -P (the command does so): writes OUTPUT from
# HTML, CSS and JS.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ ${HTML} html)
  file(READ ${CSS} css)
  file(READ ${JS} js)
  # The inlined text must not end its element, and the literal's delimiter
  # must not occur in it.
  string(TOLOWER "${css}" lower_css)
  string(TOLOWER "${js}" lower_js)
  string(FIND "${lower_css}" "</style" css_end)
  string(FIND "${lower_js}" "</script" js_end)
  if(NOT css_end EQUAL -1 OR NOT js_end EQUAL -1)
    message(FATAL_ERROR "page.css or page.js holds the end tag of its element")
  endif()
  string(STRIP "${css}" css)
  string(STRIP "${js}" js)
  string(REPLACE "@STYLE@" "${css}" html "${html}")
  string(REPLACE "@SCRIPT@" "${js}" html "${html}")
  foreach(field TITLE KIND BODY)
    string(FIND "${html}" "@${field}@" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "page.html has no @${field}@")
    endif()
  endforeach()
  string(FIND "${html}" ")webpage\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "the page holds the literal's delimiter )webpage\"")
  endif()
  file(WRITE ${OUTPUT}
    "// Generated from webpage/page.html, page.css and page.js by\n"
    "// cmake/webpage-assets.cmake: do not edit.\n"
    "extern const char webpage_page_html[];\n"
    "const char webpage_page_html[] = R\"webpage(${html})webpage\";\n")
  return()
endif()

set(GRIDGEN_WEBPAGE_SOURCE ${CMAKE_BINARY_DIR}/generated/webpage_page.cpp)
set(webpage_assets ${CMAKE_SOURCE_DIR}/webpage/page.html ${CMAKE_SOURCE_DIR}/webpage/page.css
  ${CMAKE_SOURCE_DIR}/webpage/page.js)
add_custom_command(OUTPUT ${GRIDGEN_WEBPAGE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DHTML=${CMAKE_SOURCE_DIR}/webpage/page.html
    -DCSS=${CMAKE_SOURCE_DIR}/webpage/page.css -DJS=${CMAKE_SOURCE_DIR}/webpage/page.js
    -DOUTPUT=${GRIDGEN_WEBPAGE_SOURCE} -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${webpage_assets} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Embedding the web page's template"
  VERBATIM)
