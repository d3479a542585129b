# Run by cpack on the staged files of each package, before it packs them. Only the Debian package
# keeps the lintian override and Debian's place for packaged zsh completions; the others use
# site-functions, where every other zsh looks. Every file and folder gets the commit's time, which
# the archives would otherwise take from the staging.
foreach(stage IN LISTS CPACK_TEMPORARY_INSTALL_DIRECTORY)
  if(NOT CPACK_GENERATOR STREQUAL "DEB")
    foreach(share "${stage}/usr/share" "${stage}/share")
      file(REMOVE_RECURSE "${share}/lintian")
      if(EXISTS "${share}/zsh/vendor-completions")
        file(RENAME "${share}/zsh/vendor-completions" "${share}/zsh/site-functions")
      endif()
    endforeach()
  endif()
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND find "${stage}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +)
  endif()
endforeach()
