# Warnings and sanitizers for every target of ours (not for third-party code).
add_library(furrow_options INTERFACE)
target_compile_options(furrow_options INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
if(FURROW_WERROR)
  target_compile_options(furrow_options INTERFACE -Werror)
endif()
# g++ 12 reports -Wrestrict falsely inside std::string when inlining at -O2 and above (GCC bug
# 105329); keep it a warning so that release builds stay buildable.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(furrow_options INTERFACE -Wno-error=restrict)
endif()
if(FURROW_SANITIZE)
  target_compile_options(furrow_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                  -fno-omit-frame-pointer)
  target_link_options(furrow_options INTERFACE -fsanitize=address,undefined)
  # The sanitizers' instrumentation makes g++ report uninitialised values it cannot prove inside
  # the standard library (std::regex, std::optional); the plain builds keep them as errors.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(furrow_options INTERFACE -Wno-error=maybe-uninitialized)
  endif()
  # clang 14 cannot assemble the function check's prologue data of split coroutines ("Cannot
  # represent a difference across sections", menus/scene_switch.cpp); the other checks stay.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(furrow_options INTERFACE -fno-sanitize=function)
  endif()
endif()
