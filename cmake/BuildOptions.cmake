# Warnings and sanitizers for the project's own targets, on one INTERFACE target.
add_library(mcrecipe_options INTERFACE)
target_compile_options(mcrecipe_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  -Wnon-virtual-dtor -Wnull-dereference -Wimplicit-fallthrough)
if(MCRECIPE_WERROR)
  target_compile_options(mcrecipe_options INTERFACE -Werror)
endif()
if(MCRECIPE_SANITIZE)
  set(SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(mcrecipe_options INTERFACE ${SANITIZERS})
  target_link_options(mcrecipe_options INTERFACE ${SANITIZERS})
endif()

# The version is the project's (CMakeLists.txt), for the tool as for its manual page and packages.
target_compile_definitions(mcrecipe_options INTERFACE MCRECIPE_VERSION="${PROJECT_VERSION}")
