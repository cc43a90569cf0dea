# The title screen's stroked fonts: Hershey faces from hershey-fonts-data,
# staged into the data directory's bgi/.
set(GRIDGEN_HERSHEY_DIR /usr/share/hershey-fonts)
set(GRIDGEN_FONT_FILES futural.jhf rowmant.jhf rowmans.jhf futuram.jhf gothitt.jhf)
set(staged_fonts)
foreach(font ${GRIDGEN_FONT_FILES})
  if(NOT EXISTS ${GRIDGEN_HERSHEY_DIR}/${font})
    message(FATAL_ERROR "${GRIDGEN_HERSHEY_DIR}/${font} is missing: install hershey-fonts-data")
  endif()
  add_custom_command(
    OUTPUT ${GRIDGEN_DATA_DIR}/bgi/${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GRIDGEN_DATA_DIR}/bgi
    COMMAND ${CMAKE_COMMAND} -E copy ${GRIDGEN_HERSHEY_DIR}/${font} ${GRIDGEN_DATA_DIR}/bgi/${font}
    DEPENDS ${GRIDGEN_HERSHEY_DIR}/${font})
  list(APPEND staged_fonts ${GRIDGEN_DATA_DIR}/bgi/${font})
endforeach()
add_custom_target(gridgen_fonts ALL DEPENDS ${staged_fonts})
add_dependencies(gridgen gridgen_fonts)
