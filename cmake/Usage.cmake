# The forms of a command line, written once in src/cli/usage.txt: `--help` prints them from a
# header made here, the manual page's synopsis is made from them here, and the tests hold the
# README's and the completions' copies to what the program prints.
set(usage_file ${PROJECT_SOURCE_DIR}/src/cli/usage.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${usage_file})
file(STRINGS ${usage_file} usage_forms)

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
  string(REPLACE "\\" "\\\\" literal "${form}")
  string(REPLACE "\"" "\\\"" literal "${literal}")
  string(APPEND usage_literals "    \"${literal}\",\n")
  usage_roff("${form}" roff)
  list(APPEND synopsis_lines "${roff}")
endforeach()
# For doc/mcrecipe.1.in.
list(JOIN synopsis_lines "\n.br\n" MCRECIPE_SYNOPSIS)

set(MCRECIPE_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${MCRECIPE_GENERATED_DIR}/cli/usage.inc @ONLY CONTENT
"// Made by cmake/Usage.cmake from src/cli/usage.txt.
@usage_literals@")
