// SPDX-License-Identifier: MIT
// The player's own folders, as the XDG rules name them.
#include "system/PlayerFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace stackle {
namespace {

// The variable's folder when it holds an absolute path, else `fallback` under the home.
std::string XdgFolder(const char* variable, const char* fallback) {
  if (const char* folder = std::getenv(variable); folder != nullptr && folder[0] == '/') return folder;
  return HomeFolder() + fallback;
}

}  // namespace

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

std::string DataFolder() { return XdgFolder("XDG_DATA_HOME", "/.local/share"); }

std::string CacheFolder() { return XdgFolder("XDG_CACHE_HOME", "/.cache"); }

void MakeFoldersOf(const std::string& file) {
  for (std::size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
    ::mkdir(file.substr(0, slash).c_str(), 0700);
  }
}

}  // namespace stackle
