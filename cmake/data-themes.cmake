# The theme data: the curated themes of data/themes.txt with their words
# drawn from WordNet by tools/mkthemes.cpp, and the word lists a look-up of
# any other noun filters by (the puzzle dictionary, Debian's small and large
# American word lists, the dictionary's exclusions), staged as themes/ in
# the data dir.  The program reads WordNet itself for the look-ups.
# WordNet is GRIDGEN_WORDNET_DIR of cmake/data-dictionary.cmake, checked there.
set(GRIDGEN_THEME_WORDS_LARGE /usr/share/dict/american-english
    CACHE FILEPATH "Word list the proper names of themes are checked in (Debian wamerican)")
set_property(SOURCE themes/wordnet.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "GRIDGEN_WORDNET_DIR=\"${GRIDGEN_WORDNET_DIR}\"")
if(NOT EXISTS ${GRIDGEN_THEME_WORDS_LARGE})
  message(FATAL_ERROR "${GRIDGEN_THEME_WORDS_LARGE} not found: run scripts/setup.sh (package wamerican)")
endif()

set(GRIDGEN_THEMES_DIR ${GRIDGEN_DATA_DIR}/themes)
set(GRIDGEN_THEMES_FILES ${GRIDGEN_THEMES_DIR}/curated.txt ${GRIDGEN_THEMES_DIR}/common.txt
  ${GRIDGEN_THEMES_DIR}/exclude.txt)
add_custom_command(
  OUTPUT ${GRIDGEN_THEMES_FILES}
  COMMAND mkthemes ${CMAKE_SOURCE_DIR}/data/themes.txt ${GRIDGEN_WORDNET_DIR} ${GRIDGEN_DICT_DIR}
    ${GRIDGEN_DICT_WORDS} ${GRIDGEN_THEME_WORDS_LARGE} ${GRIDGEN_DICT_EXCLUDE} ${GRIDGEN_THEMES_DIR}
  DEPENDS mkthemes ${CMAKE_SOURCE_DIR}/data/themes.txt ${GRIDGEN_DICT_FILES}
    ${GRIDGEN_DICT_WORDS} ${GRIDGEN_THEME_WORDS_LARGE} ${GRIDGEN_DICT_EXCLUDE}
    ${GRIDGEN_WORDNET_DIR}/index.noun ${GRIDGEN_WORDNET_DIR}/data.noun
    ${GRIDGEN_WORDNET_DIR}/cntlist.rev
  COMMENT "Building the curated themes themes/"
  VERBATIM)
add_custom_target(data_themes ALL DEPENDS ${GRIDGEN_THEMES_FILES})
# The theme tests read the theme definitions of data/themes.txt the curated
# themes are made from.
set_property(SOURCE tests/themes_test.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "GRIDGEN_THEMES_FILE=\"${CMAKE_SOURCE_DIR}/data/themes.txt\"")
