# The Windows program's version information and manifest (packaging/windows), with the project's
# version. The program is stripped as it is linked: mingw's debug data would triple its size, and
# the tests run the very program that the package ships.
enable_language(RC)
set(MCRECIPE_VERSION_QUAD ${PROJECT_VERSION}.0)
string(REPLACE "." "," MCRECIPE_VERSION_COMMAS ${MCRECIPE_VERSION_QUAD})
set(resources ${CMAKE_CURRENT_BINARY_DIR}/windows)
set(MCRECIPE_MANIFEST ${resources}/mcrecipe.exe.manifest)
configure_file(packaging/windows/mcrecipe.exe.manifest ${MCRECIPE_MANIFEST} @ONLY)
configure_file(packaging/windows/mcrecipe.rc.in ${resources}/mcrecipe.rc @ONLY)
target_sources(mcrecipe PRIVATE ${resources}/mcrecipe.rc)
set_source_files_properties(${resources}/mcrecipe.rc PROPERTIES OBJECT_DEPENDS ${MCRECIPE_MANIFEST})
target_link_options(mcrecipe PRIVATE -s)
