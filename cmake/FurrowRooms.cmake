# Each layer sees only the folders it may include. The include roots are small folders of links
# into src/, so `#include "career/..."` from the engine, or `#include <SDL.h>` from the game, does
# not compile.
function(furrow_include_root name)
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  file(MAKE_DIRECTORY "${root}")
  foreach(room IN LISTS ARGN)
    if(NOT EXISTS "${root}/${room}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${room}" "${root}/${room}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

set(FURROW_GAME_ROOMS game progress play career parking menus settings monetization cosmetics)
furrow_include_root(engine platform)
furrow_include_root(game platform ${FURROW_GAME_ROOMS})
# The set-up of the whole game (every room's types and statics, the engine's systems) sits above
# the rooms: they never see it, and what uses it (the desktop game, the scenario player, tools and
# tests that load shipped scenes) sees the rooms through it.
furrow_include_root(setup platform setup ${FURROW_GAME_ROOMS})
furrow_include_root(desktop platform desktop scenario setup ${FURROW_GAME_ROOMS})
furrow_include_root(scenario platform scenario setup ${FURROW_GAME_ROOMS})
set(FURROW_ENGINE_INCLUDE "${CMAKE_BINARY_DIR}/include/engine")
set(FURROW_GAME_INCLUDE "${CMAKE_BINARY_DIR}/include/game")
set(FURROW_SETUP_INCLUDE "${CMAKE_BINARY_DIR}/include/setup")
set(FURROW_DESKTOP_INCLUDE "${CMAKE_BINARY_DIR}/include/desktop")
set(FURROW_SCENARIO_INCLUDE "${CMAKE_BINARY_DIR}/include/scenario")

# Sources of a folder tree, picked up again when files are added.
function(furrow_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# A static library of the given sources; a layer whose rooms are still empty builds from a generated
# empty file so that the targets and their boundaries exist from the start.
function(furrow_library name)
  set(sources ${ARGN})
  if(NOT sources)
    set(empty "${CMAKE_BINARY_DIR}/generated/${name}_empty.cpp")
    file(WRITE "${empty}" "// ${name} has no sources yet\n")
    set(sources "${empty}")
  endif()
  add_library(${name} STATIC ${sources})
endfunction()
