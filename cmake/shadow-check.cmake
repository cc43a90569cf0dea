# New code does not open namespace state: it names a global it reads
# (state::hr) or takes a Puzzle.  So that a local named like a global is
# seen there too (the compilers do not warn for a local of a function in
# an anonymous namespace shadowing a global), every such source is
# compiled with a header that declares the state's variables once more, in
# the file's anonymous namespace and at global scope, under -Wshadow: a
# local of that name is then a warning (an error in the strict build), and
# a use of the bare name that should have been a local cannot link.
#
# gridgen_shadow_check(source...): marks the sources that do not open the
# namespace.

file(READ ${CMAKE_SOURCE_DIR}/state/state.h GRIDGEN_STATE_HEADER)
string(REGEX MATCHALL "extern [^;]+;" GRIDGEN_STATE_DECLS "${GRIDGEN_STATE_HEADER}")
string(REPLACE ";extern" "\nextern" GRIDGEN_STATE_DECLS "${GRIDGEN_STATE_DECLS}")
set(GRIDGEN_SHADOW_HEADER ${CMAKE_BINARY_DIR}/generated/state_names.h)
file(CONFIGURE OUTPUT ${GRIDGEN_SHADOW_HEADER} CONTENT
"// Generated from state/state.h by cmake/shadow-check.cmake: the names of
// the puzzle state, for the shadow check of new code.
#pragma once
#include <cstdio>
#include \"${CMAKE_SOURCE_DIR}/state/limits.h\"
namespace
{
${GRIDGEN_STATE_DECLS}
} // namespace
${GRIDGEN_STATE_DECLS}
")

function(gridgen_shadow_check)
  foreach(src ${ARGN})
    if(IS_ABSOLUTE ${src})
      continue() # generated: tables, no code that could shadow
    endif()
    file(READ ${CMAKE_SOURCE_DIR}/${src} text)
    string(FIND "${text}" "using namespace state;" opened)
    if(opened EQUAL -1)
      set_property(SOURCE ${src} APPEND PROPERTY COMPILE_OPTIONS
        -include ${GRIDGEN_SHADOW_HEADER} -Wshadow)
      set_property(SOURCE ${src} APPEND PROPERTY OBJECT_DEPENDS ${GRIDGEN_SHADOW_HEADER})
    endif()
  endforeach()
endfunction()
