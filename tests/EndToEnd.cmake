# The end-to-end case tables: a program of the build machine that runs the tool under test, the
# one that its environment names through the runner it names (harness.h), or else TOOL. The tests
# build it beside the tool; a cross build has tests/native build it with the build machine's
# compilers.

# GCC 12 warns of the members that a designated initializer leaves out, which the case tables
# leave out on purpose.
set(CASE_TABLE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-missing-field-initializers>)

function(add_end_to_end_tests tool)
  set(sources harness.cc expected_recipe.cc driver_test.cc create_test.cc shaped_test.cc
              game_test.cc names_test.cc grammar_test.cc ids_test.cc kinds_test.cc delete_test.cc
              fault_test.cc replace_test.cc batch_test.cc check_test.cc
              upgrade_test.cc output_test.cc)
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/)
  add_executable(end_to_end_tests ${sources})
  target_link_libraries(end_to_end_tests PRIVATE mcrecipe_options GTest::gtest_main)
  target_compile_options(end_to_end_tests PRIVATE ${CASE_TABLE_OPTIONS})
  target_compile_definitions(end_to_end_tests PRIVATE MCRECIPE_BINARY="${tool}")
endfunction()
