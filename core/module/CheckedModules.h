// SPDX-License-Identifier: MIT
// The module files whose check has passed, kept so that a file is checked once, not at every start.
#pragma once

#include <string>

#include "module/ModuleFile.h"

namespace stackle {

// Checking a module in a process of its own costs a start some tens of milliseconds; a file that
// passed once is known by its stamp from then on, and one that changes in any way is checked
// again. Only passes are kept: a module that failed may have failed for a while only (a sound
// server that did not answer), and is checked again at the next start. The file is a cache: one
// that is missing, unreadable, damaged or cannot be written only makes the program check again.
class CheckedModules {
 public:
  // The list in `file`, usually ModuleChecksFile().
  explicit CheckedModules(std::string file);

  // Whether the file of this stamp passed its check for `role` ("devices", "sound") before.
  bool Passed(const std::string& role, const FileStamp& stamp) const;
  // Keeps that it did, with the few most recent others; a failure to write is let be.
  void Remember(const std::string& role, const FileStamp& stamp) const;

 private:
  std::string file_;
};

// The list in the player's cache folder: $XDG_CACHE_HOME/stackle/module-checks.
std::string ModuleChecksFile();

}  // namespace stackle
