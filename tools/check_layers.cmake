# Keeps the includes of src/ to its layers:
#   - src/platform/ includes its own headers only ("platform/..."): it knows nothing of the screens;
#   - a game folder (staff_keyboard, staff_name, name_keyboard) includes no other game's folder;
#     what two games share lives in games/common/.
# The other folders may include one another's screens.
# And the picture generator's sources (resources/) to what they may use of src/:
#   - resources/ includes its own headers (by their bare names) and, from src/, only the
#     screen-free headers listed below (the games' tables of notes, the piano's key layout),
#     never a screen (form_*.h) nor anything that pulls one in;
#   - a screen-free header includes only other screen-free headers, so that it never pulls in a
#     screen either.
#
#   cmake -DTV_SOURCE_ROOT=<src folder> [-DTV_RESOURCES_ROOT=<resources folder>] -P check_layers.cmake
# prints one line per include that breaks a rule (file, include, rule) and fails when there is one.

cmake_minimum_required(VERSION 3.25)

if(NOT TV_SOURCE_ROOT)
  message(FATAL_ERROR "check_layers.cmake: TV_SOURCE_ROOT is not set")
endif()
set(games staff_keyboard staff_name name_keyboard)
# The headers of src/ that the picture generator may include: plain C++, no screen behind them.
set(screen_free_headers
  games/staff_name/level_notes.h
  media/key_geometry.h)
string(REPLACE ";" ", " screen_free_list "${screen_free_headers}")
set(resources_rule "resources/ includes from src/ only the screen-free headers (${screen_free_list}), never a screen")
set(screen_free_rule "a screen-free header includes only screen-free headers (${screen_free_list})")

# The quoted includes of a file, in `out`.
function(quoted_includes file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(headers "")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    list(APPEND headers "${header}")
  endforeach()
  set(${out} "${headers}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${TV_SOURCE_ROOT} ${TV_SOURCE_ROOT}/*.h ${TV_SOURCE_ROOT}/*.cpp)
list(SORT sources)
set(broken "")
foreach(source ${sources})
  quoted_includes(${TV_SOURCE_ROOT}/${source} includes)
  foreach(header ${includes})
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
    if(source IN_LIST screen_free_headers AND NOT header IN_LIST screen_free_headers)
      string(APPEND broken "src/${source}: #include \"${header}\": ${screen_free_rule}\n")
    endif()
  endforeach()
endforeach()

if(TV_RESOURCES_ROOT)
  file(GLOB_RECURSE resources RELATIVE ${TV_RESOURCES_ROOT} ${TV_RESOURCES_ROOT}/*.h ${TV_RESOURCES_ROOT}/*.cpp)
  list(SORT resources)
  foreach(source ${resources})
    quoted_includes(${TV_RESOURCES_ROOT}/${source} includes)
    foreach(header ${includes})
      if(header MATCHES "(^|/)form_[^/]*\\.h$" OR (header MATCHES "/" AND NOT header IN_LIST screen_free_headers))
        string(APPEND broken "resources/${source}: #include \"${header}\": ${resources_rule}\n")
      endif()
    endforeach()
  endforeach()
endif()

if(broken)
  message(FATAL_ERROR "Includes that break the layers:\n${broken}")
endif()
