// SPDX-License-Identifier: MIT
// The lock that keeps one program per settings file, and what its holder leaves in it for later starts.
#include "scores/SettingsLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <utility>

#include "scores/SettingsFile.h"
#include "system/ProgramFolders.h"

namespace stackle {
namespace {

constexpr std::size_t kPublishedLimit = 4096;

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What this user may lock as it is: their own file, folder or pipe.
bool OursToLock(const struct stat& info) {
  return info.st_uid == ::geteuid() && (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode));
}

// Puts a new private file in the place of whatever `path` is (a link, another user's file): as a
// file appears under its name in one step, every start meets either the old one or the new one.
// Starts side by side replace one after another, each only what it finds still `spoiled`: a start
// that saw the old one never replaces the file another start has locked since. The folder's
// flock keeps them in turn (a start that locks the folder itself for good holds it: no file can
// be put in the lock's place then anyway).
bool Replace(const std::string& path, const std::string& folder,
             const std::function<bool(const struct stat*)>& spoiled) {
  const UniqueFd turn = OpenFolder(folder);
  if (turn.get() < 0) return false;
  bool ours = false;
  for (int wait = 0; wait < 20 && !(ours = ::flock(turn.get(), LOCK_EX | LOCK_NB) == 0); ++wait) ::usleep(10000);
  bool replaced = false;
  struct stat there {};
  if (ours && spoiled(::lstat(path.c_str(), &there) == 0 ? &there : nullptr)) {
    std::string temporary = path + ".XXXXXX";
    if (UniqueFd made(::mkostemp(temporary.data(), O_CLOEXEC)); made.get() >= 0) {
      made.reset();
      replaced = ::rename(temporary.c_str(), path.c_str()) == 0;
      if (!replaced) ::unlink(temporary.c_str());
    }
  }
  return replaced;
}

bool MayWrite(const std::string& folder) {
  return ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

SettingsLock::SettingsLock(const std::string& settingsFile) {
  const std::string target = FollowLinks(settingsFile);
  struct stat file {};
  // A device, a pipe or a folder in the file's place holds no settings that a save could lose;
  // a lock beside /dev/null would be a file in /dev.
  if (::lstat(target.c_str(), &file) == 0 && !S_ISREG(file.st_mode)) return;
  folder_ = FolderOf(target);
  path_ = target + ".lock";
  if (!MayWrite(folder_)) return;
  Take();
}

void SettingsLock::Take() {
  // A few rounds: a start beside this one may make or replace the file meanwhile.
  for (int round = 0; round < 8; ++round) {
    struct stat there {};
    UniqueFd owner;
    if (::lstat(path_.c_str(), &there) != 0) {
      if (errno != ENOENT) break;
      owner.reset(::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
      if (owner.get() < 0 && errno == EEXIST) continue;
    } else if (!OursToLock(there)) {
      const auto stillSpoiled = [](const struct stat* now) { return now != nullptr && !OursToLock(*now); };
      if (Replace(path_, folder_, stillSpoiled)) continue;
      // Someone else put a lock of ours there meanwhile.
      if (struct stat now{}; ::lstat(path_.c_str(), &now) == 0 && OursToLock(now)) continue;
      break;
    } else {
      // A folder opens only to read; a pipe opens without waiting for a writer.
      const int access = S_ISDIR(there.st_mode) ? O_RDONLY | O_DIRECTORY : O_RDWR | O_NONBLOCK;
      owner.reset(::open(path_.c_str(), access | O_NOFOLLOW | O_CLOEXEC));
    }
    const int fd = owner.get();
    struct stat opened {};
    if (fd < 0 || ::fstat(fd, &opened) != 0 || !OursToLock(opened)) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      fd_ = std::move(owner);
      isFile_ = S_ISREG(opened.st_mode);
      shared_ = isFile_ && (opened.st_mode & 077) != 0;
      // A file system without locks cannot keep two programs apart.
      outcome_ = error == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::None;
      return;
    }
    // Held; but a start beside this one may have put another file in its place meanwhile, and
    // every later start will lock that one.
    struct stat now {};
    if (::lstat(path_.c_str(), &now) != 0 || !SameFile(now, opened)) continue;
    if (S_ISREG(opened.st_mode)) {
      if ((opened.st_mode & 077) != 0) ::fchmod(fd, 0600);
      // What the last holder left is of no use to anyone now.
      [[maybe_unused]] const int emptied = ::ftruncate(fd, 0);
    }
    fd_ = std::move(owner);
    isFile_ = S_ISREG(opened.st_mode);
    shared_ = false;
    outcome_ = Outcome::Held;
    return;
  }
  TakeFolder();
}

void SettingsLock::TakeFolder() {
  UniqueFd folder = OpenFolder(folder_);
  if (folder.get() < 0) return;
  const int fd = folder.get();
  fd_ = std::move(folder);
  isFile_ = false;
  shared_ = false;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    outcome_ = Outcome::Held;
  } else {
    outcome_ = errno == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::None;
  }
}

std::string SettingsLock::Identity() const {
  struct stat info {};
  if (fd_.get() < 0 || outcome_ == Outcome::None || ::fstat(fd_.get(), &info) != 0) return {};
  return std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino);
}

bool SettingsLock::Publish(const std::string& text) const {
  if (outcome_ != Outcome::Held || !isFile_ || ::ftruncate(fd_.get(), 0) != 0) return false;
  return ::pwrite(fd_.get(), text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

std::string SettingsLock::Published() const {
  if (outcome_ == Outcome::None || !isFile_) return {};
  std::string text(kPublishedLimit, '\0');
  const ssize_t length = ::pread(fd_.get(), text.data(), text.size(), 0);
  text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return text;
}

bool SettingsLock::StillHeld() const {
  if (outcome_ != Outcome::Held || !isFile_) return true;
  struct stat held {
  }, now{};
  return ::fstat(fd_.get(), &held) == 0 && ::lstat(path_.c_str(), &now) == 0 && SameFile(held, now);
}

bool SettingsLock::Reclaim() {
  if (StillHeld()) return true;
  // The old file stays locked until the new one is: no start finds neither.
  UniqueFd old = std::move(fd_);
  outcome_ = Outcome::None;
  Take();
  if (outcome_ == Outcome::Held) return true;
  fd_ = std::move(old);
  isFile_ = true;
  shared_ = false;
  outcome_ = Outcome::Held;
  return false;
}

bool SettingsLock::TakeOverShared() {
  struct stat held {};
  if (outcome_ != Outcome::HeldByAnother || !shared_ || ::fstat(fd_.get(), &held) != 0) return false;
  // Only the file found held: another start may have replaced it already.
  const auto stillHeld = [&held](const struct stat* now) { return now != nullptr && SameFile(*now, held); };
  if (!Replace(path_, folder_, stillHeld)) return false;
  fd_.reset();
  outcome_ = Outcome::None;
  Take();
  return outcome_ == Outcome::Held;
}

}  // namespace stackle
