# The puzzle dictionary: 26 coded letter files built by tools/mkdict.cpp
# from Debian's small list of common American words (wamerican-small),
# staged as zbdic.fd/ in the data dir.  mkdict leaves out the words of the
# obscenity lists it is linked with and those of dictionary-exclude.txt.
set(GRIDGEN_DICT_WORDS /usr/share/dict/american-english-small
    CACHE FILEPATH "Word list the puzzle dictionary is built from (Debian wamerican-small)")
set(GRIDGEN_DICT_EXCLUDE ${CMAKE_SOURCE_DIR}/data/dictionary-exclude.txt)
# Words added where the list has none: it holds no common word beginning with X.
set(GRIDGEN_DICT_EXTRA ${CMAKE_SOURCE_DIR}/data/dictionary-extra.txt)
if(NOT EXISTS ${GRIDGEN_DICT_WORDS})
  message(FATAL_ERROR "Word list ${GRIDGEN_DICT_WORDS} not found: run scripts/setup.sh (package wamerican-small)")
endif()

set(GRIDGEN_DICT_DIR ${GRIDGEN_DATA_DIR}/zbdic.fd)
set(GRIDGEN_DICT_FILES)
foreach(letter A B C D E F G H I J K L M N O P Q R S T U V W X Y Z)
  list(APPEND GRIDGEN_DICT_FILES ${GRIDGEN_DICT_DIR}/${letter}.dic)
endforeach()

add_custom_command(
  OUTPUT ${GRIDGEN_DICT_FILES}
  COMMAND mkdict ${GRIDGEN_DICT_WORDS} ${GRIDGEN_DICT_EXCLUDE} ${GRIDGEN_DICT_DIR} ${GRIDGEN_DICT_EXTRA}
  DEPENDS mkdict ${GRIDGEN_DICT_WORDS} ${GRIDGEN_DICT_EXCLUDE} ${GRIDGEN_DICT_EXTRA}
  COMMENT "Building the puzzle dictionary zbdic.fd/"
  VERBATIM)
add_custom_target(data_dictionary ALL DEPENDS ${GRIDGEN_DICT_FILES})
