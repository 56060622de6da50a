// SPDX-License-Identifier: MIT
// Where "Stackle.ini" lives: beside the program, or in the player's own data folder when the
// program folder is shared by every user of the machine.
#pragma once

#include <string>

#include "system/ProgramFolders.h"

namespace stackle {

// The settings file for the program whose files are in `programFolder` (with its final "/";
// `ProgramFolders::files`). A shared install belongs to root and to every player at once, so each
// player keeps their own file in the XDG data folder ($XDG_DATA_HOME/stackle/,
// ~/.local/share/stackle/ by default). Anywhere else the file is beside the program, writable or
// not: only the marker says the install is shared.
std::string SettingsFileFor(const std::string& programFolder);

// Makes the folder of `settingsFile` and any folder above it that is missing, private to the
// player as the XDG rules ask. Nothing is reported: a folder that cannot be made shows as the
// save's own failure at close.
void MakeSettingsFolder(const std::string& settingsFile);

}  // namespace stackle
