# The layer check (tools/check_layers.cmake) on small source trees: each case is a file, what it
# includes, and the rule it must be told to break ("" when the include is allowed).  A file is
# in src/, or in resources/ when its path begins with it.
#   cmake -DTV_CHECK=<check_layers.cmake> -DTV_WORK=<scratch folder> -P test_layers.cmake

cmake_minimum_required(VERSION 3.25)

set(resources_rule "resources/ includes from src/ only the screen-free headers .*, never a screen")
set(cases
  "platform/forms.cpp|games/common/game_screen.h|src/platform/ includes only its own headers"
  "platform/midi/in.h|media/form_instrument.h|src/platform/ includes only its own headers"
  "games/staff_keyboard/form_pp.cpp|games/name_keyboard/form_nn.h|a game's folder includes no other game's"
  "games/name_keyboard/module_nn.h|games/staff_name/level_notes.h|a game's folder includes no other game's"
  "platform/forms.cpp|platform/controls.h|"
  "games/staff_name/form_pn.cpp|games/common/round.h|"
  "games/staff_name/form_pn.cpp|games/staff_name/module_pn.h|"
  "level_choice/choice.cpp|games/staff_name/form_pn.h|"
  "media/form_instrument.cpp|games/staff_keyboard/form_pp.h|"
  "resources/pictures/levels.cpp|games/staff_name/level_notes.h|"
  "resources/pictures/art.h|media/key_geometry.h|"
  "resources/pictures/art.h|staff_geometry.h|"
  "resources/pictures/menu.cpp|shell/form_piano.h|${resources_rule}"
  "resources/pictures/levels.cpp|games/staff_keyboard/form_pp.h|${resources_rule}"
  "resources/pictures/levels.cpp|form_pp.h|${resources_rule}"
  "resources/pictures/levels.cpp|games/staff_keyboard/levels.h|${resources_rule}"
  "resources/pictures/keyboard.cpp|media/piano_keys.h|${resources_rule}"
  "games/staff_name/level_notes.h|games/staff_name/form_pn.h|a screen-free header includes only screen-free headers"
  "media/key_geometry.h|platform/vb.h|a screen-free header includes only screen-free headers"
  "media/key_geometry.h|games/staff_name/level_notes.h|")

set(failures "")
set(n 0)
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 header)
  list(LENGTH fields count)
  set(rule "")
  if(count GREATER 2)
    list(GET fields 2 rule)
  endif()
  math(EXPR n "${n} + 1")
  set(root ${TV_WORK}/case${n})
  file(REMOVE_RECURSE ${root})
  if(file MATCHES "^resources/")
    set(named ${file})
  else()
    set(named src/${file})
  endif()
  file(WRITE ${root}/${named} "#include <QString>\n#include \"${header}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DTV_SOURCE_ROOT=${root}/src -DTV_RESOURCES_ROOT=${root}/resources
                          -P ${TV_CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE said OUTPUT_VARIABLE out)
  string(REGEX REPLACE "[ \t\n]+" " " said "${said}")
  if(rule)
    if(result EQUAL 0)
      string(APPEND failures "${file} including ${header} passed the check\n")
    elseif(NOT said MATCHES "${named}: #include \"${header}\": ${rule}")
      string(APPEND failures "${file} including ${header}: the check did not name the include and the rule: ${said}\n")
    endif()
  elseif(NOT result EQUAL 0)
    string(APPEND failures "${file} including ${header} was refused: ${said}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${n} cases as expected")
