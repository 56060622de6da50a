# SPDX-License-Identifier: MIT
# The folders of each kind of install (relative to the prefix), and the way from the program's
# folder to the other folders of a shared install, which the program is built with.
include(GNUInstallDirs)

# Not CMAKE_INSTALL_LIBDIR: on Debian that names the architecture's folder for shared libraries,
# and these are the game's private folders, as the games of Debian keep them.
set(STACKLE_INSTALL_GAMESDIR "games" CACHE STRING "Where a shared install puts the program")
set(STACKLE_INSTALL_FILESDIR "${CMAKE_INSTALL_DATADIR}/games/stackle" CACHE STRING
    "Where a shared install puts the pictures, sounds, tune and help")
set(STACKLE_INSTALL_MODULEDIR "lib/games/stackle" CACHE STRING "Where a shared install puts the sound module")
set(STACKLE_INSTALL_PROGRAMDIR "lib/stackle" CACHE STRING
    "The program folder of an install for one user (tools/install): the program with all its files")

# The folder `dir` seen from the shared install's program folder, with its final "/".
function(stackle_from_games dir out)
  cmake_path(ABSOLUTE_PATH STACKLE_INSTALL_GAMESDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
             OUTPUT_VARIABLE games)
  cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
  cmake_path(RELATIVE_PATH dir BASE_DIRECTORY "${games}")
  set(${out} "${dir}/" PARENT_SCOPE)
endfunction()
stackle_from_games("${STACKLE_INSTALL_FILESDIR}" STACKLE_FILES_FROM_PROGRAM)
stackle_from_games("${STACKLE_INSTALL_MODULEDIR}" STACKLE_MODULE_FROM_PROGRAM)
