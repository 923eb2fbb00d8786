# Installs the build into a scratch DESTDIR under two prefixes and checks what a player gets: the
# exact file list, icons of the sizes their folders name, no file that names the build or source
# tree, and the installed game starting headless from there with its assets found and the menu
# entry's command being the installed game.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DAPP_ID=... -DICON_SIZES=... -DVERSION=... -P check_install.cmake
cmake_minimum_required(VERSION 3.25)

string(RANDOM LENGTH 10 suffix)
# Outside the checkout, so that nothing found from the installed game can come from the checkout.
set(scratch "/tmp/furrow-install-${suffix}")
file(REMOVE_RECURSE "${scratch}")

function(fail text)
  file(REMOVE_RECURSE "${scratch}")
  message(FATAL_ERROR "${text}")
endfunction()

function(run_installed description)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${scratch}" RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    fail("${description}: exit ${code}\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

# What the install must hold, relative to the prefix.
set(expected games/furrow share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
             share/icons/hicolor/scalable/apps/${APP_ID}.svg share/man/man6/furrow.6.gz share/doc/furrow/copyright
             share/doc/furrow/changelog.gz)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected "share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
endforeach()
file(GLOB_RECURSE assets RELATIVE "${SOURCE_DIR}/assets" "${SOURCE_DIR}/assets/*")
foreach(asset IN LISTS assets)
  list(APPEND expected "share/furrow/${asset}")
endforeach()
list(SORT expected)

string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" source_pattern "${SOURCE_DIR}")
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" build_pattern "${BUILD_DIR}")

foreach(prefix /usr /opt/furrow)
  set(root "${scratch}/destdir")
  file(REMOVE_RECURSE "${root}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${root}"
                          "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" --strip
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    fail("cmake --install --prefix ${prefix} failed:\n${err}")
  endif()
  set(installed_root "${root}${prefix}")

  file(GLOB_RECURSE installed RELATIVE "${installed_root}" "${root}/*")
  list(SORT installed)
  if(NOT installed STREQUAL expected)
    set(missing ${expected})
    list(REMOVE_ITEM missing ${installed})
    set(extra ${installed})
    list(REMOVE_ITEM extra ${expected})
    fail("The install under ${prefix} differs from the expected list.\n  missing: ${missing}\n  extra: ${extra}")
  endif()

  foreach(file IN LISTS installed)
    file(STRINGS "${installed_root}/${file}" hits REGEX "${source_pattern}|${build_pattern}")
    if(hits)
      fail("${file} names the source or build tree: ${hits}")
    endif()
  endforeach()

  foreach(size IN LISTS ICON_SIZES)
    # A PNG's width and height are the two big-endian words after its signature and IHDR header.
    file(READ "${installed_root}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png" header
         OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
      fail("The ${size} px icon is ${width}x${height}")
    endif()
  endforeach()

  set(game "${installed_root}/games/furrow")
  run_installed("furrow --version from ${prefix}" "${game}" --version)
  if(NOT output STREQUAL "furrow ${VERSION}\n")
    fail("furrow --version from ${prefix} printed \"${output}\"")
  endif()
  # Naming a scene makes the game read the build list of the assets it found before it starts.
  run_installed("the installed game from ${prefix}" "${CMAKE_COMMAND}" -E env "HOME=${scratch}/home"
                "${game}" --headless --frames 30 --scene HomeScene --data-dir "${scratch}/data")
  run_installed("the installed game's default start from ${prefix}" "${CMAKE_COMMAND}" -E env
                "HOME=${scratch}/home" "${game}" --headless --frames 30 --data-dir "${scratch}/data")

  # The menu entry starts the installed game by its name on the PATH, with no arguments.
  file(STRINGS "${installed_root}/share/applications/${APP_ID}.desktop" exec REGEX "^Exec=")
  if(NOT exec STREQUAL "Exec=furrow")
    fail("The menu entry runs \"${exec}\", not the installed game")
  endif()
endforeach()

# An install that lost its assets says so instead of starting an empty game.
file(RENAME "${installed_root}/share/furrow" "${installed_root}/share/furrow-moved")
execute_process(COMMAND "${installed_root}/games/furrow" --headless --frames 1 WORKING_DIRECTORY "${scratch}"
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT code EQUAL 1 OR NOT err MATCHES "cannot find the game's assets")
  fail("Without its assets the installed game exits ${code}: ${err}")
endif()

file(REMOVE_RECURSE "${scratch}")
