# The rooms of the simulator and the direction of use between them, in one place: each room may
# include the headers of the rooms it names here and of no other. `sim/CMakeLists.txt` links the
# rooms' libraries by this list, and the test `sim/rooms` fails when a file includes a header of
# a room its own room may not use. From the ground up:
#
#   text      trace, C strings, region bytes, typed positions, the scenario's errors
#   game      the simulated game: world, players, units, triggers, random numbers, the host
#             functions the module imports, the loaded module
#   views     what `:show` prints of the game: state, changes, world, units, strikes
#   map       the map: its scene, palette and picture writers
#   platform  the operating system: files and terminals, module loading, the Windows host
#   scenario  the scenario language: syntax, runner, directives, files, options, help table
#   console   the interactive console: line reading, completion, check mode
#
# `main.cpp` stands above them all, and so does `web_session.cpp`, the playground page's entry.
set(KESTRANE_SIM_ROOMS text game views map platform scenario console)
set(KESTRANE_SIM_USES_text     "")
set(KESTRANE_SIM_USES_game     text)
set(KESTRANE_SIM_USES_views    game text)
set(KESTRANE_SIM_USES_map      game text)
set(KESTRANE_SIM_USES_platform game text)
set(KESTRANE_SIM_USES_scenario views map platform game text)
set(KESTRANE_SIM_USES_console  scenario views map platform game text)
