# Where an installed mcrecipe puts its files, and the packages made from them: a Debian package,
# an RPM package and a tarball for Linux, or for Windows a ZIP file that holds the program and its
# documents side by side.

# The architectures that the packages name, for the processor that the build is for (a cross
# build's toolchain file's, or this machine's), from their one table. A processor the table does
# not know keeps what CPack would choose.
set(MCRECIPE_MACHINE ${CMAKE_SYSTEM_PROCESSOR})
file(STRINGS packaging/architectures architecture REGEX "^${CMAKE_SYSTEM_PROCESSOR} ")
if(architecture)
  string(REGEX REPLACE " +" ";" architecture "${architecture}")
  list(GET architecture 2 MCRECIPE_DEB_ARCHITECTURE)
  list(GET architecture 3 MCRECIPE_MACHINE)
endif()

# Every package is reproducible. cpack runs CPackProjectConfig as it starts (file times from the
# commit being packaged, the tarball's layout), CPackPreBuild on the staged files and
# CPackPostBuild on the packages; one thread packs an archive, in one order.
configure_file(cmake/CPackProjectConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake
               @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackPreBuild.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackPostBuild.cmake)
set(CPACK_ARCHIVE_THREADS 1)

if(WIN32)
  include(cmake/StaticLibraries.cmake)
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

# The manual page and the changelog take the version from the project. Debian's policy: both
# compressed, without a time stamp (gzip -n), so that the same sources give the same bytes.
# doc/mcrecipe.1 is a page as it is read (man -l doc/mcrecipe.1): the built one takes its
# version and its synopsis anew, from the project and from src/cli/usage.txt, and the man_page
# test holds the source to it.
set(PACKAGING_DIR ${CMAKE_CURRENT_BINARY_DIR}/packaging)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/mcrecipe.1)
file(READ doc/mcrecipe.1 manual_page)
string(REGEX REPLACE "\"mcrecipe [0-9][^\"]*\"" "\"mcrecipe ${PROJECT_VERSION}\"" manual_page
                     "${manual_page}")
string(FIND "${manual_page}" ".SH SYNOPSIS\n" synopsis_start)
string(FIND "${manual_page}" ".SH DESCRIPTION\n" synopsis_end)
math(EXPR synopsis_start "${synopsis_start} + 13")
string(SUBSTRING "${manual_page}" 0 ${synopsis_start} page_head)
string(SUBSTRING "${manual_page}" ${synopsis_end} -1 page_tail)
file(WRITE ${PACKAGING_DIR}/mcrecipe.1 "${page_head}${MCRECIPE_SYNOPSIS}\n${page_tail}")
configure_file(packaging/debian/changelog.in ${PACKAGING_DIR}/changelog @ONLY)
set(MCRECIPE_MANUAL_PAGE ${PACKAGING_DIR}/mcrecipe.1)
foreach(name mcrecipe.1 changelog)
  add_custom_command(
    OUTPUT ${PACKAGING_DIR}/${name}.gz
    COMMAND gzip -9n < ${PACKAGING_DIR}/${name} > ${PACKAGING_DIR}/${name}.gz
    DEPENDS ${PACKAGING_DIR}/${name}
    VERBATIM)
  list(APPEND COMPRESSED ${PACKAGING_DIR}/${name}.gz)
endforeach()
add_custom_target(compressed_documents ALL DEPENDS ${COMPRESSED})

# The places every system's shells look under a prefix of its own. Debian's places for packaged
# files (zsh's vendor-completions, the lintian override) are the Debian package's alone, which
# CPackPreBuild gives them.
install(TARGETS mcrecipe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PACKAGING_DIR}/mcrecipe.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES completion/mcrecipe.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME mcrecipe)
install(FILES completion/_mcrecipe DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PACKAGING_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(CPACK_MCRECIPE_LINTIAN_OVERRIDE ${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides)
if(MCRECIPE_STATIC)
  include(cmake/StaticLibraries.cmake)
endif()

set(CPACK_GENERATOR DEB RPM TGZ)
set(CPACK_PACKAGE_NAME mcrecipe)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "mcrecipe developers <mcrecipe@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "writes and deletes Minecraft crafting-recipe files")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "mcrecipe writes one shaped or shapeless crafting-recipe JSON file for a\nMinecraft data pack from its command-line arguments, or deletes such a file.\nIt is exact to the byte, fast to start, and reports every failure.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Whatever the binary links dynamically becomes a dependency; a static build has none.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A cross build names its target's architecture, not the build machine's.
if(MCRECIPE_DEB_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${MCRECIPE_DEB_ARCHITECTURE})
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# The RPM package, for Fedora, openSUSE and their kin.
set(CPACK_RPM_PACKAGE_ARCHITECTURE ${MCRECIPE_MACHINE})
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/Text")
set(CPACK_RPM_PACKAGE_URL "https://mcrecipe.example.invalid/")
set(CPACK_RPM_PACKAGE_DESCRIPTION "mcrecipe writes one shaped or shapeless crafting-recipe JSON file for a
Minecraft data pack from its command-line arguments, or deletes such a file.
It is exact to the byte, fast to start, and reports every failure.")
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_SUMMARY "Writes and deletes Minecraft crafting-recipe files")
# The folders that the system already owns are not the package's own.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/man /usr/share/man/man1 /usr/share/bash-completion
    /usr/share/bash-completion/completions /usr/share/zsh /usr/share/zsh/site-functions
    /usr/share/doc)
# Build host and time come from the commit, not the machine, so that the bytes are the same. The
# files are stripped and compressed already: rpmbuild's own pass (which strips the binary's
# .comment too) would make its program differ from the one in the other packages.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define _buildhost reproducible
%define __os_install_post %{nil}
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _build_id_links none
%define packager ${CPACK_PACKAGE_CONTACT}
%define _source_payload w9.gzdio
%define _binary_payload w9.gzdio")

# The tarball (CPackProjectConfig) is laid out as a prefix without a usr/ level.
include(CPack)
