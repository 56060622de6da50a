// SPDX-License-Identifier: MIT
// The settings file "Stackle.ini": the player's choices and the tables.
#pragma once

#include <string>

#include "game/GameState.h"

namespace stackle {

inline constexpr const char* kSettingsFileName = "Stackle.ini";

// Reads the difficulty, the name, the options and the three tables from the file
// `g.SettingsFile` (core/scores/SettingsPlace.h says where that is). It cannot fail:
// whatever is missing or unusable takes its default. Notes whether the file was there to read,
// and which file it was; the first read opens the file's folder, which every later read and save
// goes through, wherever the folder's path may lead by then.
void LoadSettings(GameState& g);

// Writes the same values into the file as it is on the disk now, keeping everything else in it;
// an option that start-up found no device for keeps the value that was read. Where another
// program stored the file since this one last read or wrote it, its tables are kept, and this
// program's new results are entered into them (the state's tables become those).
// The file is replaced in one step, so a failure or a crash leaves the old file as it was; a
// symbolic link stays a link, and the file it leads to is replaced. A failure, a file the player
// may not write, or a folder that is gone, raises Error "Unable to write to %s" with the settings
// file's full path.
void SaveSettings(GameState& g);
// The file `path` names, symbolic links followed one by one as opening it would follow them; the
// last one need not exist yet.
std::string FollowLinks(const std::string& path);

// SaveSettings, once LoadSettings has run: until then the state holds no settings to save. Where
// LoadSettings found no file it could read, a file that is there by now is never replaced: the
// save raises "Unable to write to %s" without touching it. A save that is done counts as read.
void SaveLoadedSettings(GameState& g);

}  // namespace stackle
