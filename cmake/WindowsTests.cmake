# The tests of the cross-built tool, under Wine. The unit tests run through the emulator. The
# end-to-end case tables are a native program: built here with the build machine's own compiler,
# it runs mcrecipe.exe through the emulator. One Wine server stays up for all of them.
set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(WINE_RUN ${CMAKE_CROSSCOMPILING_EMULATOR})

add_test(NAME wine_start COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-server start ${WINE_PREFIX})
add_test(NAME wine_stop COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-server stop ${WINE_PREFIX})
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)

# Runs each Windows program of the tests and keeps its exit code in a file (cmake/wine-run).
add_executable(wine_launch ${PROJECT_SOURCE_DIR}/tests/wine_launch.cc)
target_link_libraries(wine_launch PRIVATE mcrecipe_options shell32)
set(WINE_LAUNCH MCRECIPE_WINE_LAUNCH=$<TARGET_FILE:wine_launch>)

add_test(NAME unit_tests COMMAND unit_tests)

set(NATIVE_COMPILERS clang clang++)
include(${PROJECT_SOURCE_DIR}/cmake/NativeHarness.cmake)

add_test(NAME readme_examples
         COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/readme_test.py ${PROJECT_SOURCE_DIR}/README.md
                 $<TARGET_FILE:mcrecipe> ${WINE_RUN})

# Output to a console, which shows UTF-16: Wine's console on a terminal shows what it was given.
add_test(NAME console_output COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows_console_test.sh
                                     ${WINE_RUN} $<TARGET_FILE:mcrecipe>)

# The runner itself, against a stand-in for wine.
add_test(NAME wine_run COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine_run_test.sh
                               ${PROJECT_SOURCE_DIR}/cmake/wine-run)

# A replaced file's attributes, set and read by Wine's own attrib.
add_test(NAME file_attributes COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows_attributes_test.sh
                                      ${WINE_RUN} $<TARGET_FILE:mcrecipe>)

# The forms of an absolute path, and device names as folders.
add_test(NAME windows_paths COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows_paths_test.sh
                                    ${WINE_RUN} $<TARGET_FILE:mcrecipe>)

# A recipe that another program holds open while it is deleted.
add_executable(hold_file ${PROJECT_SOURCE_DIR}/tests/hold_file.cc)
target_link_libraries(hold_file PRIVATE mcrecipe_options)
add_test(NAME held_file COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows_held_file_test.sh
                                ${WINE_RUN} $<TARGET_FILE:mcrecipe> $<TARGET_FILE:hold_file>)

set(ON_SHARED_WINE unit_tests end_to_end_tests readme_examples console_output file_attributes
                   windows_paths held_file)

# Last of all: nothing that the tests ran wrote to a COM or LPT name, which the prefix sends to
# files of its own (cmake/wine-server).
add_test(NAME device_ports COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-server ports ${WINE_PREFIX})
set_tests_properties(device_ports PROPERTIES FIXTURES_REQUIRED wine DEPENDS "${ON_SHARED_WINE}")
# cmd.exe, started beside other Wine programs in the same prefix, now and then keeps one of them
# from starting ("could not load kernel32.dll"); it runs alone.
set_tests_properties(file_attributes PROPERTIES RUN_SERIAL TRUE)
set_tests_properties(${ON_SHARED_WINE} PROPERTIES FIXTURES_REQUIRED wine
                                                  ENVIRONMENT "WINEPREFIX=${WINE_PREFIX};${WINE_LAUNCH}")
set_tests_properties(end_to_end_tests PROPERTIES ENVIRONMENT
  "WINEPREFIX=${WINE_PREFIX};${WINE_LAUNCH};MCRECIPE_TOOL=$<TARGET_FILE:mcrecipe>;MCRECIPE_TOOL_RUNNER=${WINE_RUN};MCRECIPE_PLATFORM=windows")

add_test(NAME windows_package COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows_package_test.sh
                                      ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})

# A real full file system, in a private mount namespace with a Wine server of its own.
add_test(NAME full_disk COMMAND bash ${PROJECT_SOURCE_DIR}/tests/full_disk_test.sh
                                $<TARGET_FILE:mcrecipe> ${WINE_RUN})
set_tests_properties(full_disk PROPERTIES SKIP_RETURN_CODE 77)
