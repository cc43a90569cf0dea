# The obscenity lists that the fill keeps out of the grid, mkdict keeps out
# of the dictionary and the themes keep out of their words, compiled in as a
# generated source, so the program reads no list at run time:
#   - naughty-words (npm): English, French, Spanish, German and Italian;
#   - cuss (npm): English, each entry rated 0 (rarely profane), 1 (maybe) or
#     2 (surely); the entries rated 1 or 2 are taken, less the plain words
#     of data/rude-cuss-plain.txt;
#   - data/rude-words.txt: our own English words that both lists lack.
# scripts/setup.sh installs both packages into .deps/npm/ (not into the repo).
# Every source of one language goes into its union (rude_words in
# engine/rude.cpp).
#
# Sets GRIDGEN_RUDE_SOURCE to the generated file.
set(GRIDGEN_NAUGHTY_WORDS_DIR ${CMAKE_SOURCE_DIR}/.deps/npm/node_modules/naughty-words
    CACHE PATH "The installed npm package naughty-words (scripts/setup.sh installs it)")
set(GRIDGEN_CUSS_DIR ${CMAKE_SOURCE_DIR}/.deps/npm/node_modules/cuss
    CACHE PATH "The installed npm package cuss (scripts/setup.sh installs it)")
set(GRIDGEN_RUDE_LANGUAGES en fr es de it)
set(GRIDGEN_RUDE_OWN ${CMAKE_SOURCE_DIR}/data/rude-words.txt)
set(GRIDGEN_RUDE_CUSS_PLAIN ${CMAKE_SOURCE_DIR}/data/rude-cuss-plain.txt)

set(rude_files ${GRIDGEN_NAUGHTY_WORDS_DIR}/package.json ${GRIDGEN_CUSS_DIR}/package.json
    ${GRIDGEN_CUSS_DIR}/index.js ${GRIDGEN_RUDE_OWN} ${GRIDGEN_RUDE_CUSS_PLAIN})
foreach(lang IN LISTS GRIDGEN_RUDE_LANGUAGES)
  list(APPEND rude_files ${GRIDGEN_NAUGHTY_WORDS_DIR}/${lang}.json)
endforeach()
foreach(file IN LISTS rude_files)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "An obscenity list is missing: ${file} not found.\n"
      "Run scripts/setup.sh (it installs the npm packages naughty-words and cuss into "
      ".deps/npm/), or point GRIDGEN_NAUGHTY_WORDS_DIR and GRIDGEN_CUSS_DIR at installed copies.")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endforeach()

# rude_version(dir var): the version of the npm package in dir.
function(rude_version dir var)
  file(READ ${dir}/package.json json)
  string(JSON version ERROR_VARIABLE error GET "${json}" version)
  if(error)
    message(FATAL_ERROR "${dir}/package.json: ${error}: run scripts/setup.sh again")
  endif()
  set(${var} ${version} PARENT_SCOPE)
endfunction()
rude_version(${GRIDGEN_NAUGHTY_WORDS_DIR} naughty_version)
rude_version(${GRIDGEN_CUSS_DIR} cuss_version)

# rude_read_words(file var): the words of one of our lists, one a line,
# '#' starting a comment line, in small letters.
function(rude_read_words file var)
  file(STRINGS ${file} lines)
  set(words "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(TOLOWER "${line}" line)
    if(NOT line MATCHES "^[a-z]+$")
      message(FATAL_ERROR "${file}: \"${line}\": a word of the letters a-z only, please")
    endif()
    list(APPEND words ${line})
  endforeach()
  set(${var} ${words} PARENT_SCOPE)
endfunction()

# The lists as C arrays.  Each word is kept as its bytes in hex from the
# moment it is read, so that no byte of a list can split a CMake list, end a
# string literal or change the source.
set(rude_body "")
set(rude_table "")
# rude_add(name lang from hex...): one array and its row of the table.
function(rude_add name lang from)
  list(LENGTH ARGN n)
  string(APPEND rude_body "const char *const rude_${name}[] = {\n")
  foreach(hex IN LISTS ARGN)
    string(REGEX REPLACE "(..)" "\\\\x\\1" literal "${hex}")
    string(APPEND rude_body "    \"${literal}\",\n")
  endforeach()
  string(APPEND rude_body "    nullptr,\n};\n")
  string(APPEND rude_table "    {\"${lang}\", rude_${name}, ${n}, \"${from}\"},\n")
  set(rude_body "${rude_body}" PARENT_SCOPE)
  set(rude_table "${rude_table}" PARENT_SCOPE)
endfunction()

foreach(lang IN LISTS GRIDGEN_RUDE_LANGUAGES)
  set(file ${GRIDGEN_NAUGHTY_WORDS_DIR}/${lang}.json)
  file(READ ${file} json)
  string(JSON n ERROR_VARIABLE rude_error LENGTH "${json}")
  if(rude_error)
    message(FATAL_ERROR "${file}: ${rude_error}: run scripts/setup.sh again")
  endif()
  set(hexes "")
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(k RANGE ${last})
      string(JSON word GET "${json}" ${k})
      string(HEX "${word}" hex)
      list(APPEND hexes ${hex})
    endforeach()
  endif()
  rude_add(naughty_${lang} ${lang} "naughty-words ${naughty_version}" ${hexes})
endforeach()

# cuss's index.js holds one entry a line: `  word: 2,` or `  'two words': 1,`.
rude_read_words(${GRIDGEN_RUDE_CUSS_PLAIN} cuss_plain)
file(STRINGS ${GRIDGEN_CUSS_DIR}/index.js cuss_lines REGEX "^  ([a-z0-9]+|'[^']+'): [0-2],?$")
set(cuss_hexes "")
set(cuss_seen "")
foreach(line IN LISTS cuss_lines)
  string(REGEX MATCH "^  '?([^':]+)'?: ([0-2])" entry "${line}")
  set(word "${CMAKE_MATCH_1}")
  set(rating ${CMAKE_MATCH_2})
  string(REPLACE " " "" joined "${word}")
  list(APPEND cuss_seen ${joined})
  if(rating GREATER_EQUAL 1 AND NOT joined IN_LIST cuss_plain)
    string(HEX "${word}" hex)
    list(APPEND cuss_hexes ${hex})
  endif()
endforeach()
list(LENGTH cuss_seen cuss_n)
if(cuss_n LESS 1000)
  message(FATAL_ERROR "${GRIDGEN_CUSS_DIR}/index.js: ${cuss_n} entries read, "
    "not the 1,700 or so of cuss ${cuss_version}: has its layout changed?")
endif()
# Every plain word names an entry, so that the list stays one checked by eye.
foreach(word IN LISTS cuss_plain)
  if(NOT word IN_LIST cuss_seen)
    message(FATAL_ERROR "${GRIDGEN_RUDE_CUSS_PLAIN}: \"${word}\" is no entry of cuss ${cuss_version}")
  endif()
endforeach()
rude_add(cuss_en en "cuss ${cuss_version}" ${cuss_hexes})

rude_read_words(${GRIDGEN_RUDE_OWN} own_words)
set(own_hexes "")
foreach(word IN LISTS own_words)
  string(HEX "${word}" hex)
  list(APPEND own_hexes ${hex})
endforeach()
rude_add(own_en en "data/rude-words.txt" ${own_hexes})

set(GRIDGEN_RUDE_SOURCE ${CMAKE_BINARY_DIR}/generated/rude_lists.cpp)
file(WRITE ${GRIDGEN_RUDE_SOURCE}.new
  "// Generated by cmake/rude-words.cmake from the npm packages naughty-words\n"
  "// ${naughty_version} and cuss ${cuss_version} and from data/rude-words.txt: do not edit.\n"
  "#include \"engine/rude.h\"\n\nnamespace\n{\n\n${rude_body}\n} // namespace\n\n"
  "const RudeSource rude_sources[] = {\n${rude_table}};\n"
  "const int rude_source_count = sizeof rude_sources / sizeof rude_sources[0];\n")
# Rewritten only when it changed, so that a reconfigure rebuilds nothing.
configure_file(${GRIDGEN_RUDE_SOURCE}.new ${GRIDGEN_RUDE_SOURCE} COPYONLY)
file(REMOVE ${GRIDGEN_RUDE_SOURCE}.new)
