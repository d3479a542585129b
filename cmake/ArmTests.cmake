# The tests of the tool cross-built for ARM Linux, under qemu-user: the unit tests, the end-to-end
# and fault tables, the file-system features, the README's examples, a full disk, and the package
# installed. Every program is static, so qemu needs no ARM libraries.
set(EMULATOR ${CMAKE_CROSSCOMPILING_EMULATOR})
set(TOOL $<TARGET_FILE:mcrecipe>)

add_test(NAME unit_tests COMMAND unit_tests)

# GCC here, so that a GCC build with -Werror holds every test, as clang's holds them in the test
# preset.
set(NATIVE_COMPILERS gcc g++)
include(${PROJECT_SOURCE_DIR}/cmake/NativeHarness.cmake)
set_tests_properties(end_to_end_tests PROPERTIES ENVIRONMENT
                     "MCRECIPE_TOOL=${TOOL};MCRECIPE_TOOL_RUNNER=${EMULATOR}")

add_test(NAME readme_examples
         COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/readme_test.py ${PROJECT_SOURCE_DIR}/README.md
                 ${TOOL} ${EMULATOR})
add_test(NAME full_disk COMMAND bash ${PROJECT_SOURCE_DIR}/tests/full_disk_test.sh ${TOOL}
                                ${EMULATOR})
add_test(NAME file_features COMMAND bash ${PROJECT_SOURCE_DIR}/tests/file_features_test.sh ${TOOL}
                                    ${EMULATOR})
set_tests_properties(full_disk file_features PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME install_and_package COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install_test.sh
                                          ${CMAKE_BINARY_DIR} ${EMULATOR})

# Every test runs the tool under the processor of the toolchain file, the plainest one that the
# build is for: qemu-user's default would run instructions that the users' boards do not have.
get_property(arm_tests DIRECTORY PROPERTY TESTS)
set_tests_properties(${arm_tests} PROPERTIES ENVIRONMENT_MODIFICATION
                                             "QEMU_CPU=set:${MCRECIPE_QEMU_CPU}")
