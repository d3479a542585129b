# The forms of a command line, written once in src/cli/usage.txt, and the rest of what `--help`
# prints, in src/cli/help.txt (no ";" there: it would split a line): `--help` prints them from
# headers made here, the manual page's synopsis is made from the forms here, and the tests hold
# the README's and the completions' copies to what the program prints.
set(usage_file ${PROJECT_SOURCE_DIR}/src/cli/usage.txt)
set(help_file ${PROJECT_SOURCE_DIR}/src/cli/help.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${usage_file} ${help_file})
file(STRINGS ${usage_file} usage_forms)
file(STRINGS ${help_file} help_lines)

# A line as the text of a C++ string literal.
function(string_literal line out)
  string(REPLACE "\\" "\\\\" literal "${line}")
  string(REPLACE "\"" "\\\"" literal "${literal}")
  set(${out} "${literal}" PARENT_SCOPE)
endfunction()

# One form as a line of roff: the program's name and the options bold, each placeholder in
# italics and lower case, with "-" for "_" (CRAFTING_TYPE gives crafting-type).
function(usage_roff form out)
  string(REGEX REPLACE "^mcrecipe" "\\\\fBmcrecipe\\\\fR" roff "${form}")
  string(REGEX REPLACE "--([a-z]+)" "\\\\fB\\\\-\\\\-\\1\\\\fR" roff "${roff}")
  string(REGEX MATCHALL "[A-Z][A-Z_]*" placeholders "${form}")
  foreach(placeholder IN LISTS placeholders)
    string(TOLOWER ${placeholder} word)
    string(REPLACE "_" "-" word ${word})
    string(REGEX REPLACE "(^|[ [])${placeholder}([] .]|$)" "\\1\\\\fI${word}\\\\fR\\2" roff
                         "${roff}")
  endforeach()
  set(${out} "${roff}" PARENT_SCOPE)
endfunction()

set(usage_literals "")
set(synopsis_lines "")
foreach(form IN LISTS usage_forms)
  string_literal("${form}" literal)
  string(APPEND usage_literals "    \"${literal}\",\n")
  usage_roff("${form}" roff)
  list(APPEND synopsis_lines "${roff}")
endforeach()
# For the built manual page (cmake/Install.cmake).
list(JOIN synopsis_lines "\n.br\n" MCRECIPE_SYNOPSIS)

set(MCRECIPE_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${MCRECIPE_GENERATED_DIR}/cli/usage.inc @ONLY CONTENT
"// Made by cmake/Usage.cmake from src/cli/usage.txt.
@usage_literals@")
set(help_literals "")
foreach(line IN LISTS help_lines)
  string_literal("${line}" literal)
  string(APPEND help_literals "    \"${literal}\",\n")
endforeach()
file(CONFIGURE OUTPUT ${MCRECIPE_GENERATED_DIR}/cli/help.inc @ONLY CONTENT
"// Made by cmake/Usage.cmake from src/cli/help.txt.
@help_literals@")
