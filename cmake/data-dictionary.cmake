# The puzzle dictionary: 26 coded letter files built by tools/mkdict.cpp
# from Debian's wamerican word list, staged as zbdic.fd/ in the data dir.
set(GRIDGEN_WORDLIST /usr/share/dict/american-english
    CACHE FILEPATH "Word list the puzzle dictionary is built from (Debian wamerican)")
set(GRIDGEN_DICT_EXCLUDE ${CMAKE_SOURCE_DIR}/data/dictionary-exclude.txt)
if(NOT EXISTS ${GRIDGEN_WORDLIST})
  message(FATAL_ERROR "Word list ${GRIDGEN_WORDLIST} not found: run scripts/setup.sh (package wamerican)")
endif()

set(GRIDGEN_DICT_DIR ${GRIDGEN_DATA_DIR}/zbdic.fd)
set(GRIDGEN_DICT_FILES)
foreach(letter A B C D E F G H I J K L M N O P Q R S T U V W X Y Z)
  list(APPEND GRIDGEN_DICT_FILES ${GRIDGEN_DICT_DIR}/${letter}.dic)
endforeach()

add_custom_command(
  OUTPUT ${GRIDGEN_DICT_FILES}
  COMMAND mkdict ${GRIDGEN_WORDLIST} ${GRIDGEN_DICT_EXCLUDE} ${GRIDGEN_DICT_DIR}
  DEPENDS mkdict ${GRIDGEN_WORDLIST} ${GRIDGEN_DICT_EXCLUDE}
  COMMENT "Building the puzzle dictionary zbdic.fd/"
  VERBATIM)
add_custom_target(data_dictionary ALL DEPENDS ${GRIDGEN_DICT_FILES})
