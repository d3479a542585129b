# Run by cpack on the staged files of each package, before it packs them.
foreach(stage IN LISTS CPACK_TEMPORARY_INSTALL_DIRECTORY)
  # Only the Debian package has Debian's places: the lintian override, and zsh's completions where
  # Debian's zsh looks for packaged ones. The others keep site-functions, where every zsh looks.
  # Debian has the licences' texts in /usr/share/common-licenses, and wants no copy of them.
  if(CPACK_GENERATOR STREQUAL "DEB")
    set(share "${stage}/usr/share")
    file(RENAME "${share}/zsh/site-functions" "${share}/zsh/vendor-completions")
    file(MAKE_DIRECTORY "${share}/lintian/overrides")
    file(COPY_FILE "${CPACK_MCRECIPE_LINTIAN_OVERRIDE}" "${share}/lintian/overrides/mcrecipe")
    foreach(text IN LISTS CPACK_MCRECIPE_LICENSE_TEXTS)
      file(REMOVE "${share}/doc/mcrecipe/${text}")
    endforeach()
  endif()
  # The modes in a package are the package's, not the umask of whoever made it: a folder or a
  # program 0755, any other file 0644.
  execute_process(COMMAND find "${stage}" -type d -exec chmod 0755 {} +
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND find "${stage}" -type f -perm /0111 -exec chmod 0755 {} +
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND find "${stage}" -type f ! -perm /0111 -exec chmod 0644 {} +
                  COMMAND_ERROR_IS_FATAL ANY)
  # Every file and folder gets the commit's time, which the archives would otherwise take from the
  # staging.
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND find "${stage}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
