# The three help documents, converted into record files by the program's
# own converter.
set(GRIDGEN_DOCS zbfeatrs tips updates)
set(GRIDGEN_DOC_OUTPUTS)
foreach(doc ${GRIDGEN_DOCS})
  add_custom_command(
    OUTPUT ${GRIDGEN_DATA_DIR}/${doc}.dat
    COMMAND mkdocs ${CMAKE_SOURCE_DIR}/data/${doc}.doc ${GRIDGEN_DATA_DIR}
    DEPENDS mkdocs ${CMAKE_SOURCE_DIR}/data/${doc}.doc
    COMMENT "Converting help document ${doc}.doc"
    VERBATIM)
  list(APPEND GRIDGEN_DOC_OUTPUTS ${GRIDGEN_DATA_DIR}/${doc}.dat)
endforeach()
add_custom_target(help_documents ALL DEPENDS ${GRIDGEN_DOC_OUTPUTS})
