// SPDX-License-Identifier: MIT
// The player's own folders, as the XDG rules name them.
#pragma once

#include <string>

namespace stackle {

// The player's home: $HOME, or the password database's entry when it is not set.
std::string HomeFolder();

// $XDG_DATA_HOME, which counts only when it is an absolute path, or ~/.local/share.
std::string DataFolder();

// $XDG_CACHE_HOME, which counts only when it is an absolute path, or ~/.cache: what the program
// may lose at any time and find again.
std::string CacheFolder();

// Makes the folder of `file` and any folder above it that is missing, private to the player as the
// XDG rules ask. Nothing is reported: a folder that cannot be made shows as the write's failure.
void MakeFoldersOf(const std::string& file);

}  // namespace stackle
