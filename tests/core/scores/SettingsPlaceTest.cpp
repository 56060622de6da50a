// SPDX-License-Identifier: MIT
// Tests of where the settings file lives: beside the program, unless the install marked its
// program folder as shared, and then in each player's own data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "scores/SettingsPlace.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace stackle::test {
namespace {

TEST(SettingsPlace, OnlyTheSharedInstallsMarkerMovesTheFileIntoThePlayersDataFolder) {
  struct Case {
    const char* what;
    bool marked;
    std::optional<std::string> dataHome;  // $XDG_DATA_HOME
    std::string expected;                 // under the program folder "P/" or the home "H/"
  };
  const Case cases[] = {
      {"a build or a per-user install", false, "/data", "P/Stackle.ini"},
      {"a shared install, no XDG_DATA_HOME", true, std::nullopt, "H/.local/share/stackle/Stackle.ini"},
      {"a shared install, an empty XDG_DATA_HOME", true, "", "H/.local/share/stackle/Stackle.ini"},
      {"a shared install, XDG_DATA_HOME set", true, "/data", "/data/stackle/Stackle.ini"},
      {"a shared install, a relative XDG_DATA_HOME, which does not count", true, "data",
       "H/.local/share/stackle/Stackle.ini"},
  };
  for (const Case& c : cases) {
    TempFolder program, home;
    if (c.marked) WriteBytes(program / kSharedInstallMarker, "shared\n");
    ScopedEnvironment environment;
    environment.Set("HOME", home.path().string());
    environment.Set("XDG_DATA_HOME", c.dataHome);
    std::string expected = c.expected;
    if (expected.starts_with("P/")) expected = program.Slash() + expected.substr(2);
    if (expected.starts_with("H/")) expected = home.Slash() + expected.substr(2);
    EXPECT_EQ(SettingsFileFor(program.Slash()), expected) << c.what;
  }
}

TEST(SettingsPlace, AFolderThatCannotBeWrittenStillKeepsTheFileBesideTheProgram) {
  // Read-only is not shared: a build in such a folder must still say "Unable to write to" it.
  TempFolder program;
  ASSERT_EQ(::chmod(program.path().c_str(), 0555), 0);
  EXPECT_EQ(SettingsFileFor(program.Slash()), program / "Stackle.ini");
  // A folder by the marker's name is no marker.
  ASSERT_EQ(::chmod(program.path().c_str(), 0755), 0);
  std::filesystem::create_directory(program / kSharedInstallMarker);
  EXPECT_EQ(SettingsFileFor(program.Slash()), program / "Stackle.ini");
}

TEST(SettingsPlace, TheMissingFoldersAreMadePrivateAndTheOnesThereAreLeftAsTheyAre) {
  TempFolder home;
  ASSERT_EQ(::chmod(home.path().c_str(), 0751), 0);
  MakeSettingsFolder(home / ".local/share/stackle/Stackle.ini");
  for (const char* made : {".local", ".local/share", ".local/share/stackle"}) {
    struct stat info {};
    ASSERT_EQ(::stat((home / made).c_str(), &info), 0) << made;
    EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
  }
  struct stat info {};
  ASSERT_EQ(::stat(home.path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0751u);
  EXPECT_FALSE(std::filesystem::exists(home / ".local/share/stackle/Stackle.ini"));
}

}  // namespace
}  // namespace stackle::test
