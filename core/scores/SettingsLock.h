// SPDX-License-Identifier: MIT
// The lock that keeps one program per settings file, and what its holder leaves in it for later starts.
#pragma once

#include <string>

#include "system/UniqueFd.h"

namespace stackle {

// Two programs on one settings file would each save their own copy of the tables over the
// other's. The first to start holds an flock on "Stackle.ini.lock" beside the file its links lead
// to; an flock ends with the process however it ends, so nothing stale is left.
//
// Only a lock of this user counts: the file is made private (0600), and whatever else is found
// in its place (a symbolic link, another user's file, a socket) is replaced by a file of ours,
// as the settings file's own folder lets the player do. A lock folder or pipe of this user is
// locked as it is. Where nothing can be put in the lock's place, the settings file's folder is
// locked itself, as long as the player may write there. No lock is taken where no copy could
// save anyway: beside a settings file that is not a regular file (a link to /dev/null), or in a
// folder the player may not write.
class SettingsLock {
 public:
  enum class Outcome { Held, HeldByAnother, None };

  // Takes the lock of the settings file at `settingsFile`, or finds it taken.
  explicit SettingsLock(const std::string& settingsFile);
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;

  Outcome outcome() const { return outcome_; }

  // The locked file or folder, the same for every way of reaching it ("device-inode"); empty
  // without a lock.
  std::string Identity() const;

  // Held: leaves `text` in the lock file for later starts. False where the lock is no file.
  bool Publish(const std::string& text) const;
  // What the holder left, as far as it has written it yet (Held: this program, unless someone
  // wrote over it).
  std::string Published() const;

  // The lock file's path; empty where no file can be the lock.
  const std::string& Path() const { return path_; }
  // Held: whether the lock file's path still names the file this program locked. Someone may
  // remove it, or put another file in its place, while the program runs: a later start would
  // lock that one and run beside it.
  bool StillHeld() const;
  // Held, the path no longer naming the lock: takes the lock again under the path as a start
  // would, and holds it from now on. False when another program holds what is there now.
  bool Reclaim();

  // HeldByAnother, on a lock file that other users could open too (older versions made it so):
  // one of them may be the holder. Puts a private file in its place and takes that; true when
  // the lock is held now.
  bool TakeOverShared();

 private:
  void Take();
  void TakeFolder();

  std::string folder_;  // of the settings file, links followed
  std::string path_;    // of the lock file
  UniqueFd fd_;
  bool isFile_ = false;
  bool shared_ = false;  // a lock file that others than this user may open
  Outcome outcome_ = Outcome::None;
};

}  // namespace stackle
