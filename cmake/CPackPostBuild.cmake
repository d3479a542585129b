# Run by cpack on each package it made. The tarball is packed again with its files alone, in one
# order: unpacked into ~/.local or /usr/local, an entry for a folder would reset the modes, owner
# and setgid bit of the folder there, or put a real folder in place of a symbolic link to one.
if(NOT CPACK_GENERATOR STREQUAL "TGZ")
  return()
endif()
file(GLOB_RECURSE members RELATIVE "${CPACK_TEMPORARY_DIRECTORY}" LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT members)
set(list_file "${CPACK_TOPLEVEL_DIRECTORY}/tarball-members")
list(JOIN members "\n" lines)
file(WRITE "${list_file}" "${lines}\n")
set(times)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(times "--mtime=@$ENV{SOURCE_DATE_EPOCH}")
endif()
foreach(tarball IN LISTS CPACK_PACKAGE_FILES)
  execute_process(
    COMMAND tar --create --format=gnu --no-recursion --owner=0 --group=0 --numeric-owner ${times}
            -C "${CPACK_TEMPORARY_DIRECTORY}" --files-from "${list_file}" --file -
    COMMAND gzip -9n
    OUTPUT_FILE "${tarball}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
