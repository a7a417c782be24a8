# Keeps the includes of src/ to its layers:
#   - src/platform/ includes its own headers only ("platform/..."): it knows nothing of the screens;
#   - a game folder (staff_keyboard, staff_name, name_keyboard) includes no other game's folder;
#     what two games share lives in games/common/.
# The other folders may include one another's screens.
#
#   cmake -DTV_SOURCE_ROOT=<src folder> -P check_layers.cmake
# prints one line per include that breaks a rule (file, include, rule) and fails when there is one.

cmake_minimum_required(VERSION 3.25)

if(NOT TV_SOURCE_ROOT)
  message(FATAL_ERROR "check_layers.cmake: TV_SOURCE_ROOT is not set")
endif()
set(games staff_keyboard staff_name name_keyboard)

file(GLOB_RECURSE sources RELATIVE ${TV_SOURCE_ROOT} ${TV_SOURCE_ROOT}/*.h ${TV_SOURCE_ROOT}/*.cpp)
list(SORT sources)
set(broken "")
foreach(source ${sources})
  file(STRINGS ${TV_SOURCE_ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    if(source MATCHES "^platform/" AND NOT header MATCHES "^platform/")
      string(APPEND broken "src/${source}: #include \"${header}\": src/platform/ includes only its own headers\n")
    endif()
    foreach(game ${games})
      if(source MATCHES "^games/${game}/")
        foreach(other ${games})
          if(NOT other STREQUAL game AND header MATCHES "^games/${other}/")
            string(APPEND broken
              "src/${source}: #include \"${header}\": a game's folder includes no other game's (share through games/common/)\n")
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
endforeach()

if(broken)
  message(FATAL_ERROR "Includes that break the layers:\n${broken}")
endif()
