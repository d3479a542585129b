# The Windows tests share one Wine server, in a prefix of the build tree, kept up from the first
# of them to the last; each Windows program that they start is run by wine_launch, which keeps its
# exit code in a file (cmake/wine-run).
set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
add_test(NAME wine_start COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-server start ${WINE_PREFIX})
add_test(NAME wine_stop COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-server stop ${WINE_PREFIX})
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)

add_executable(wine_launch ${PROJECT_SOURCE_DIR}/tests/wine_launch.cc)
target_link_libraries(wine_launch PRIVATE mcrecipe_options shell32)

set(ON_SHARED_WINE unit_tests end_to_end_tests readme_examples console_output file_attributes
                   windows_paths held_file console_interrupt)
set_tests_properties(${ON_SHARED_WINE} PROPERTIES FIXTURES_REQUIRED wine)
set_property(TEST ${ON_SHARED_WINE} APPEND PROPERTY ENVIRONMENT
             WINEPREFIX=${WINE_PREFIX} MCRECIPE_WINE_LAUNCH=$<TARGET_FILE:wine_launch>)
set_property(TEST end_to_end_tests APPEND PROPERTY ENVIRONMENT MCRECIPE_PLATFORM=windows)
# cmd.exe, started beside other Wine programs in the same prefix, now and then keeps one of them
# from starting ("could not load kernel32.dll"); it runs alone.
set_tests_properties(file_attributes PROPERTIES RUN_SERIAL TRUE)

# Last of all: nothing that the tests ran wrote to a COM or LPT name, which the prefix sends to
# files of its own (cmake/wine-server).
add_test(NAME device_ports COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-server ports ${WINE_PREFIX})
set_tests_properties(device_ports PROPERTIES FIXTURES_REQUIRED wine DEPENDS "${ON_SHARED_WINE}")
