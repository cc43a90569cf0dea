# The puzzle dictionary: 26 coded letter files built by tools/mkdict.cpp
# from Debian's small list of common American words (wamerican-small),
# staged as zbdic.fd/ in the data dir.  mkdict leaves out the words of the
# obscenity lists it is linked with and those of dictionary-exclude.txt, and
# keeps only words in use: those WordNet counts in its sense-tagged texts,
# their inflections, and the names of animals, foods and plants.
set(GRIDGEN_DICT_WORDS /usr/share/dict/american-english-small
    CACHE FILEPATH "Word list the puzzle dictionary is built from (Debian wamerican-small)")
set(GRIDGEN_DICT_EXCLUDE ${CMAKE_SOURCE_DIR}/data/dictionary-exclude.txt)
# Words in use that the dictionary alone leaves out: names that hurt,
# archaic forms, variant spellings.
set(GRIDGEN_DICT_UNCOMMON ${CMAKE_SOURCE_DIR}/data/dictionary-uncommon.txt)
# Words added where the list has none: it holds no common word beginning with X.
set(GRIDGEN_DICT_EXTRA ${CMAKE_SOURCE_DIR}/data/dictionary-extra.txt)
if(NOT EXISTS ${GRIDGEN_DICT_WORDS})
  message(FATAL_ERROR "Word list ${GRIDGEN_DICT_WORDS} not found: run scripts/setup.sh (package wamerican-small)")
endif()
# WordNet, which the themes read too (cmake/data-themes.cmake).
set(GRIDGEN_WORDNET_DIR /usr/share/wordnet
    CACHE PATH "WordNet 3.0 database files (Debian wordnet-base)")
set(GRIDGEN_DICT_WORDNET)
foreach(part noun verb adj adv)
  list(APPEND GRIDGEN_DICT_WORDNET ${GRIDGEN_WORDNET_DIR}/index.${part})
endforeach()
list(APPEND GRIDGEN_DICT_WORDNET ${GRIDGEN_WORDNET_DIR}/cntlist.rev)
foreach(file ${GRIDGEN_DICT_WORDNET})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} not found: run scripts/setup.sh (package wordnet-base)")
  endif()
endforeach()

set(GRIDGEN_DICT_DIR ${GRIDGEN_DATA_DIR}/zbdic.fd)
set(GRIDGEN_DICT_FILES)
foreach(letter A B C D E F G H I J K L M N O P Q R S T U V W X Y Z)
  list(APPEND GRIDGEN_DICT_FILES ${GRIDGEN_DICT_DIR}/${letter}.dic)
endforeach()

add_custom_command(
  OUTPUT ${GRIDGEN_DICT_FILES}
  COMMAND mkdict ${GRIDGEN_DICT_WORDS} ${GRIDGEN_WORDNET_DIR} ${GRIDGEN_DICT_DIR}
    --exclude ${GRIDGEN_DICT_EXCLUDE} --exclude ${GRIDGEN_DICT_UNCOMMON} --extra ${GRIDGEN_DICT_EXTRA}
  DEPENDS mkdict ${GRIDGEN_DICT_WORDS} ${GRIDGEN_DICT_EXCLUDE} ${GRIDGEN_DICT_UNCOMMON}
    ${GRIDGEN_DICT_EXTRA} ${GRIDGEN_DICT_WORDNET}
  COMMENT "Building the puzzle dictionary zbdic.fd/"
  VERBATIM)
add_custom_target(data_dictionary ALL DEPENDS ${GRIDGEN_DICT_FILES})
