# The end-to-end case tables of a cross-built tool: a program of the build machine, built here
# with its own compiler, that runs the cross-built tool through the emulator named by
# MCRECIPE_TOOL_RUNNER. NATIVE_COMPILERS names the build machine's C and C++ compilers.
include(ExternalProject)
list(GET NATIVE_COMPILERS 0 NATIVE_C_COMPILER)
list(GET NATIVE_COMPILERS 1 NATIVE_CXX_COMPILER)
ExternalProject_Add(native_harness
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/native
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Debug -DMCRECIPE_TESTS=ON -DMCRECIPE_WERROR=ON
             -DCMAKE_C_COMPILER=${NATIVE_C_COMPILER} -DCMAKE_CXX_COMPILER=${NATIVE_CXX_COMPILER}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target end_to_end_tests
  BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/native/tests/end_to_end_tests
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
add_test(NAME end_to_end_tests COMMAND ${CMAKE_BINARY_DIR}/native/tests/end_to_end_tests)
