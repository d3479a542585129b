# Where an installed mcrecipe puts its files, and the package made from them: a Debian package,
# or for Windows a ZIP file that holds the program and its documents side by side.
if(WIN32)
  install(TARGETS mcrecipe RUNTIME DESTINATION .)
  install(FILES README.md LICENSE DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME mcrecipe)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_SYSTEM_NAME win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  include(CPack)
  return()
endif()

include(GNUInstallDirs)

install(TARGETS mcrecipe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/mcrecipe.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES completion/mcrecipe.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME mcrecipe)
install(FILES completion/_mcrecipe DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mcrecipe)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "mcrecipe developers <mcrecipe@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "writes and deletes Minecraft crafting-recipe files")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "mcrecipe writes one shaped or shapeless crafting-recipe JSON file for a\nMinecraft data pack from its command-line arguments, or deletes such a file.\nIt is exact to the byte, fast to start, and reports every failure.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Whatever the binary links dynamically becomes a dependency; a static build has none.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
