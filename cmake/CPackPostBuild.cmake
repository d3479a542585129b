# Run by cpack on each package it made.

# The tarball is packed again with its files alone, in one order: unpacked into ~/.local or
# /usr/local, an entry for a folder would reset the modes, owner and setgid bit of the folder
# there, or put a real folder in place of a symbolic link to one.
function(pack_files_alone tarball)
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
  execute_process(
    COMMAND tar --create --format=gnu --no-recursion --owner=0 --group=0 --numeric-owner ${times}
            -C "${CPACK_TEMPORARY_DIRECTORY}" --files-from "${list_file}" --file -
    COMMAND gzip -9n
    OUTPUT_FILE "${tarball}"
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# CPack writes no Built-Using field: dpkg-deb makes the package again from CPack's staged files
# and control file, with the field added. (dpkg-deb takes its times from SOURCE_DATE_EPOCH.)
function(add_built_using deb)
  set(root "${CPACK_TOPLEVEL_DIRECTORY}/built-using")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/DEBIAN")
  file(READ "${CPACK_TEMPORARY_DIRECTORY}/control" control)
  string(STRIP "${control}" control)
  file(WRITE "${root}/DEBIAN/control" "${control}\nBuilt-Using: ${CPACK_MCRECIPE_BUILT_USING}\n")
  file(COPY "${CPACK_TEMPORARY_DIRECTORY}/md5sums" "${CPACK_TEMPORARY_DIRECTORY}/usr"
       DESTINATION "${root}")
  file(RENAME "${root}/md5sums" "${root}/DEBIAN/md5sums")
  file(CHMOD "${root}" "${root}/DEBIAN" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(CHMOD "${root}/DEBIAN/control" "${root}/DEBIAN/md5sums" PERMISSIONS OWNER_READ OWNER_WRITE
       GROUP_READ WORLD_READ)
  execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip -z9 --build "${root}" "${deb}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(CPACK_GENERATOR STREQUAL "TGZ")
    pack_files_alone("${package}")
  elseif(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_MCRECIPE_BUILT_USING)
    add_built_using("${package}")
  endif()
endforeach()
