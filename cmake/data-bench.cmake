# The fixed word lists of the benchmarks lie in bench/words of the source
# tree; the benchmark reads them from there unless given other lists.
set_source_files_properties(${CMAKE_SOURCE_DIR}/bench/remake_bench.cpp PROPERTIES
  COMPILE_DEFINITIONS "GRIDGEN_BENCH_WORDS=\"${CMAKE_SOURCE_DIR}/bench/words\"")

# It can also draw on the terminal back end.  The bench targets are made after
# the data modules, so the link is added once the whole folder is read.
function(gridgen_bench_link_terminal)
  if(TARGET remake_bench)
    target_link_libraries(remake_bench PRIVATE gridgen_terminal)
  endif()
endfunction()
cmake_language(DEFER CALL gridgen_bench_link_terminal)
