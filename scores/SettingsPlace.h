// SPDX-License-Identifier: MIT
// Where "Stackle.ini" lives: beside the program, or in the player's own data folder when the
// program folder is shared by every user of the machine.
#pragma once

#include <string>

namespace stackle {

// The file that a shared install (the Debian package, a plain `cmake --install`) puts in the
// program folder, and that the build and a per-user install never have.
inline constexpr const char* kSharedInstallMarker = "shared-install";

// The settings file for the program in `programFolder` (with its final "/"). A shared program
// folder belongs to root and to every player at once, so each player keeps their own file in
// the XDG data folder ($XDG_DATA_HOME/stackle/, ~/.local/share/stackle/ by default). Anywhere
// else the file is beside the program, writable or not: only the marker says the folder is shared.
std::string SettingsFileFor(const std::string& programFolder);

// Makes the folder of `settingsFile` and any folder above it that is missing, private to the
// player as the XDG rules ask. Nothing is reported: a folder that cannot be made shows as the
// save's own failure at close.
void MakeSettingsFolder(const std::string& settingsFile);

}  // namespace stackle
