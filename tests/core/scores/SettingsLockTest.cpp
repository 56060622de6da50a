// SPDX-License-Identifier: MIT
// Tests of the lock beside the settings file: whatever is found in its place, a second taker finds it held.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "scores/SettingsLock.h"
#include "system/UniqueFd.h"
#include "tests/support/TempFolder.h"

namespace stackle::test {
namespace {

using Outcome = SettingsLock::Outcome;

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// While the holder runs, the lock file is removed, or another file of the player's is moved onto
// it: a start would lock what is there and run beside the holder, until the holder reclaims it.
TEST(SettingsLock, ALockTakenFromUnderItsHolderIsReclaimed) {
  for (const bool removed : {true, false}) {
    SCOPED_TRACE(removed ? "removed" : "replaced");
    TempFolder folder;
    const std::string lock = folder / "Stackle.ini.lock";
    SettingsLock holder(folder / "Stackle.ini");
    ASSERT_EQ(holder.outcome(), Outcome::Held);
    ASSERT_TRUE(holder.Publish("socket=first\n"));
    ASSERT_TRUE(holder.StillHeld());
    if (removed) {
      ASSERT_EQ(::unlink(lock.c_str()), 0);
    } else {
      WriteBytes(folder / "new", "");
      ASSERT_EQ(::rename((folder / "new").c_str(), lock.c_str()), 0);
    }
    EXPECT_FALSE(holder.StillHeld());
    EXPECT_TRUE(holder.Reclaim());
    EXPECT_TRUE(holder.StillHeld());
    ASSERT_TRUE(holder.Publish("socket=first\n"));
    SettingsLock later(folder / "Stackle.ini");
    EXPECT_EQ(later.outcome(), Outcome::HeldByAnother);
    EXPECT_EQ(later.Published(), "socket=first\n");
  }
}

TEST(SettingsLock, WhateverIsInTheLocksPlaceTheSecondTakerFindsTheLockHeld) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> make;  // puts it in the place of "Stackle.ini.lock"
    mode_t type;                                  // what is there afterwards
    bool root;                                    // needs another user's files
  };
  const std::string other = "/nonexistent-stackle-target";
  const Case cases[] = {
      {"nothing", [](const TempFolder&) {}, S_IFREG, false},
      {"a lock of an older version, 0644",
       [](const TempFolder& f) {
         WriteBytes(f / "Stackle.ini.lock", "");
         ::chmod((f / "Stackle.ini.lock").c_str(), 0644);
       },
       S_IFREG, false},
      {"a link to a file",
       [](const TempFolder& f) {
         WriteBytes(f / "elsewhere", "kept");
         std::filesystem::create_symlink(f / "elsewhere", f / "Stackle.ini.lock");
       },
       S_IFREG, false},
      {"a dangling link", [&](const TempFolder& f) { std::filesystem::create_symlink(other, f / "Stackle.ini.lock"); },
       S_IFREG, false},
      {"a folder", [](const TempFolder& f) { std::filesystem::create_directory(f / "Stackle.ini.lock"); }, S_IFDIR,
       false},
      {"a pipe", [](const TempFolder& f) { ::mkfifo((f / "Stackle.ini.lock").c_str(), 0600); }, S_IFIFO, false},
      {"another user's file, 0600",
       [](const TempFolder& f) {
         WriteBytes(f / "Stackle.ini.lock", "");
         ::chmod((f / "Stackle.ini.lock").c_str(), 0600);
         ASSERT_EQ(::chown((f / "Stackle.ini.lock").c_str(), 65534, 65534), 0);
       },
       S_IFREG, true},
      // No file can replace a folder: the settings file's folder is locked itself.
      {"another user's folder",
       [](const TempFolder& f) {
         std::filesystem::create_directory(f / "Stackle.ini.lock");
         ASSERT_EQ(::chown((f / "Stackle.ini.lock").c_str(), 65534, 65534), 0);
       },
       S_IFDIR, true},
  };
  for (const Case& c : cases) {
    if (c.root && ::geteuid() != 0) continue;
    TempFolder folder;
    c.make(folder);
    const std::string settings = folder / "Stackle.ini";
    const std::string lock = settings + ".lock";
    SettingsLock first(settings);
    ASSERT_EQ(first.outcome(), Outcome::Held) << c.what;
    const SettingsLock second(settings);
    EXPECT_EQ(second.outcome(), Outcome::HeldByAnother) << c.what;
    EXPECT_EQ(second.Identity(), first.Identity()) << c.what;
    EXPECT_EQ(ModeOf(lock) & S_IFMT, c.type) << c.what;
    if (c.type == S_IFREG) {
      EXPECT_EQ(ModeOf(lock) & 07777, 0600u) << c.what << ": the lock file is the player's alone";
      // Where the holder listens reaches the later start, and nobody else.
      EXPECT_TRUE(first.Publish("socket=x\n")) << c.what;
      EXPECT_EQ(second.Published(), "socket=x\n") << c.what;
    }
    if (std::filesystem::exists(folder / "elsewhere")) {
      EXPECT_EQ(ReadBytes(folder / "elsewhere"), "kept") << c.what << ": the file a link led to is changed";
    }
  }
}

TEST(SettingsLock, NoLockBesideASettingsFileThatCannotBeSavedTo) {
  TempFolder folder;
  std::filesystem::create_symlink("/dev/null", folder / "Stackle.ini");
  const bool devLockBefore = std::filesystem::exists("/dev/null.lock");
  EXPECT_EQ(SettingsLock(folder / "Stackle.ini").outcome(), Outcome::None);
  EXPECT_EQ(std::filesystem::exists("/dev/null.lock"), devLockBefore) << "a lock was made in /dev";
  EXPECT_FALSE(std::filesystem::exists(folder / "Stackle.ini.lock"));
  if (::geteuid() == 0) return;  // root writes into any folder
  TempFolder readOnly;
  ASSERT_EQ(::chmod(readOnly.path().c_str(), 0555), 0);
  EXPECT_EQ(SettingsLock(readOnly / "Stackle.ini").outcome(), Outcome::None);
}

TEST(SettingsLock, AnOlderLockThatOthersCouldHoldIsTakenOverOnlyWhenNobodyOfOursAnswers) {
  TempFolder folder;
  const std::string settings = folder / "Stackle.ini";
  const std::string lock = settings + ".lock";
  WriteBytes(lock, "");
  ASSERT_EQ(::chmod(lock.c_str(), 0644), 0);
  // Another user opened it while it could be opened, and holds it.
  const UniqueFd stranger(::open(lock.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(stranger.get(), LOCK_EX | LOCK_NB), 0);
  SettingsLock start(settings);
  ASSERT_EQ(start.outcome(), Outcome::HeldByAnother);
  ASSERT_TRUE(start.TakeOverShared());
  EXPECT_EQ(start.outcome(), Outcome::Held);
  EXPECT_EQ(ModeOf(lock) & 07777, 0600u);
  SettingsLock later(settings);
  EXPECT_EQ(later.outcome(), Outcome::HeldByAnother);
  // The player's own private lock is never taken over: its holder is a program of the player.
  EXPECT_FALSE(later.TakeOverShared());
  EXPECT_EQ(later.outcome(), Outcome::HeldByAnother);
}

}  // namespace
}  // namespace stackle::test
