# Every source folder of the module and of the simulator, and the direction of use between them,
# in one place: a folder's files may include the headers of their own folder, of the folders
# named for it here, and of every folder those may use; no others. Each configure checks every
# include against this table and fails on a folder of sources that it does not list
# (cmake/CheckFloors.cmake); the module's floors and the simulator's rooms get their libraries
# and links from it, and the picture in docs/architecture.md is drawn from it. From the ground
# up:
#
# The module's floors:
#   host          the game's scripting interface as the module sees it (declared only)
#   mission/core  what every floor shares: the save region's layout, the reload marks, the
#                 version, the build switches
#   message       the message stream, the report texts, and the argument readers, which report
#                 what they cannot read
#   command       chat interception, the command control and its registry, the control
#                 modules, command files
#   modules       the game-effect commands, and the ranges of the state they read back
#   mission       the top: exports, load and unload with the registration of the modules, the
#                 version check, the level
#
# The simulator's rooms, each a folder of sim/ (the simulator reads the save region's layout
# and defines the host's functions):
#   sim/text      trace, C strings, region bytes, typed positions, the scenario's errors
#   sim/game      the simulated game: world, players, units, triggers, random numbers, the host
#                 functions the module imports, the loaded module
#   sim/views     what `:show` prints of the game: state, changes, world, units, strikes
#   sim/map       the map: its scene, palette and picture writers
#   sim/platform  the operating system: files and terminals, module loading, the Windows host
#   sim/scenario  the scenario language: syntax, runner, directives, files, options, help table
#   sim/console   the interactive console: line reading, completion, check mode
#   sim/language  the language service of command files and its language server
#   sim           the programs' entries: the simulator's main and the playground page's session
#
#   builds        the deliverables made of it all: the Windows DLL's own pieces, and the glue
#                 that links a module into the WebAssembly simulator
set(KESTRANE_MODULE_FLOORS host mission/core message command modules mission)
set(KESTRANE_SIM_ROOMS text game views map platform scenario console language)
set(KESTRANE_FLOORS ${KESTRANE_MODULE_FLOORS})
foreach(room IN LISTS KESTRANE_SIM_ROOMS)
  list(APPEND KESTRANE_FLOORS sim/${room})
endforeach()
list(APPEND KESTRANE_FLOORS sim builds)

set(KESTRANE_FLOOR_USES_host         "")
set(KESTRANE_FLOOR_USES_mission/core host)
set(KESTRANE_FLOOR_USES_message      mission/core)
set(KESTRANE_FLOOR_USES_command      message)
set(KESTRANE_FLOOR_USES_modules      command)
set(KESTRANE_FLOOR_USES_mission      modules)
set(KESTRANE_FLOOR_USES_sim/text     mission/core)
set(KESTRANE_FLOOR_USES_sim/game     sim/text)
set(KESTRANE_FLOOR_USES_sim/views    sim/game)
set(KESTRANE_FLOOR_USES_sim/map      sim/game)
set(KESTRANE_FLOOR_USES_sim/platform sim/game)
set(KESTRANE_FLOOR_USES_sim/scenario sim/views sim/map sim/platform)
set(KESTRANE_FLOOR_USES_sim/console  sim/scenario)
set(KESTRANE_FLOOR_USES_sim/language sim/console)
set(KESTRANE_FLOOR_USES_sim          sim/language)
set(KESTRANE_FLOOR_USES_builds       mission sim/platform)
# A folder that holds only the files named here: any other file in it stands in no floor.
set(KESTRANE_FLOOR_FILES_sim main.cpp web_session.cpp)
# Folders that stand outside the direction: they test and measure every floor.
set(KESTRANE_OUTSIDE_FLOORS tests bench)

# The library of a folder: sim_ROOM for a room of the simulator (sim_text), floor_NAME for a
# floor of the module (floor_mission_core). The programs' entries and the deliverables have none.
function(kestrane_floor_target folder out)
  if(folder MATCHES "^sim/(.+)$")
    set(${out} sim_${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    string(REPLACE "/" "_" name ${folder})
    set(${out} floor_${name} PARENT_SCOPE)
  endif()
endfunction()
