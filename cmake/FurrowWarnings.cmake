# Warnings and sanitizers for every target of ours (not for third-party code).
add_library(furrow_options INTERFACE)
target_compile_options(furrow_options INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
if(FURROW_WERROR)
  target_compile_options(furrow_options INTERFACE -Werror)
endif()
if(FURROW_SANITIZE)
  target_compile_options(furrow_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                  -fno-omit-frame-pointer)
  target_link_options(furrow_options INTERFACE -fsanitize=address,undefined)
endif()
