# A static program carries the code of the C library and of GCC's C++ and support libraries, under
# their own licences, which the packages name beside the program's own.

# The Debian package that holds the library that COMPILER links.
function(debian_package_of compiler library out)
  execute_process(COMMAND ${compiler} -print-file-name=${library} OUTPUT_VARIABLE path
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  file(REAL_PATH "${path}" path)
  execute_process(COMMAND dpkg-query -S "${path}" OUTPUT_VARIABLE owner RESULT_VARIABLE status
                  ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "No Debian package holds ${path}, which the static program carries")
  endif()
  string(REGEX REPLACE ":.*" "" owner "${owner}")
  set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# mingw-w64's C runtime is its msvcrt import library, with the code around it.
set(c_runtime libc.a)
if(WIN32)
  set(c_runtime libmsvcrt.a)
endif()
debian_package_of(${CMAKE_C_COMPILER} ${c_runtime} c_library)
debian_package_of(${CMAKE_CXX_COMPILER} libstdc++.a cxx_library)

if(WIN32)
  # mingw-w64's C runtime (with its threads library) and GCC's: their licences as Debian's packages
  # of them state them, in one file beside LICENSE.
  set(notices "mcrecipe.exe is linked statically: besides mcrecipe's own code (LICENSE), it\n"
              "carries code of mingw-w64's C runtime and of GCC's C++ and support libraries,\n"
              "under the licences below, as Debian's packages of them state them.\n")
  foreach(package ${c_library} ${cxx_library})
    file(READ /usr/share/doc/${package}/copyright text)
    string(APPEND notices "\n==> ${package} <==\n\n${text}")
  endforeach()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/THIRD-PARTY-LICENSES.txt ${notices})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/THIRD-PARTY-LICENSES.txt DESTINATION .)
  return()
endif()

# The full texts of the licences that the copyright file names go beside it in every package but
# Debian's, which has them in /usr/share/common-licenses (CPackPreBuild drops them there).
set(MCRECIPE_LICENSE_TEXTS /usr/share/common-licenses/LGPL-2.1 /usr/share/common-licenses/GPL-3)
install(FILES ${MCRECIPE_LICENSE_TEXTS} DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(CPACK_MCRECIPE_LICENSE_TEXTS LGPL-2.1 GPL-3)

# The Debian package names the source packages of the libraries, at the versions that this build
# links (CPackPostBuild writes the field).
foreach(package ${c_library} ${cxx_library})
  execute_process(COMMAND dpkg-query -W "-f=\${source:Package} (= \${source:Version})" ${package}
                  OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND built_using "${source}")
endforeach()
list(JOIN built_using ", " CPACK_MCRECIPE_BUILT_USING)
