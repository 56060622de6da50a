// SPDX-License-Identifier: MIT
// Where "Stackle.ini" lives: beside the program, or in the player's own data folder when the
// program folder is shared by every user of the machine.
#include "scores/SettingsPlace.h"

#include <filesystem>
#include <system_error>

#include "scores/SettingsFile.h"
#include "system/PlayerFolders.h"

namespace stackle {

std::string SettingsFileFor(const std::string& programFolder) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(programFolder + kSharedInstallMarker, error)) {
    return programFolder + kSettingsFileName;
  }
  return DataFolder() + "/stackle/" + kSettingsFileName;
}

void MakeSettingsFolder(const std::string& settingsFile) { MakeFoldersOf(settingsFile); }

}  // namespace stackle
