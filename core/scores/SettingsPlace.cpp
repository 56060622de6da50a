// SPDX-License-Identifier: MIT
// Where "Stackle.ini" lives: beside the program, or in the player's own data folder when the
// program folder is shared by every user of the machine.
#include "scores/SettingsPlace.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "scores/SettingsFile.h"

namespace stackle {
namespace {

// The player's home: $HOME, or the password database's entry when it is not set.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// $XDG_DATA_HOME, which counts only when it is an absolute path, or ~/.local/share.
std::string DataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') return data;
  return HomeFolder() + "/.local/share";
}

}  // namespace

std::string SettingsFileFor(const std::string& programFolder) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(programFolder + kSharedInstallMarker, error)) {
    return programFolder + kSettingsFileName;
  }
  return DataFolder() + "/stackle/" + kSettingsFileName;
}

void MakeSettingsFolder(const std::string& settingsFile) {
  for (std::size_t slash = settingsFile.find('/', 1); slash != std::string::npos;
       slash = settingsFile.find('/', slash + 1)) {
    ::mkdir(settingsFile.substr(0, slash).c_str(), 0700);
  }
}

}  // namespace stackle
