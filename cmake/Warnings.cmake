# Warning and sanitizer flags shared by every target of the project.
add_library(lexavo_flags INTERFACE)
target_compile_options(lexavo_flags INTERFACE -Wall -Wextra)
if(LEXAVO_SANITIZE)
  target_compile_options(lexavo_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(lexavo_flags INTERFACE -fsanitize=address,undefined)
endif()
