// SPDX-License-Identifier: MIT
// Tests of where the program finds its files: beside it, unless the folders of the shared install
// it was built for lie around it with the install's marker among the files.
#include <gtest/gtest.h>

#include <filesystem>

#include "system/ProgramFolders.h"
#include "tests/support/TempFolder.h"

namespace stackle::test {
namespace {

TEST(ProgramFolders, OnlyAMarkedSharedInstallSendsTheProgramToItsOtherFolders) {
  const InstallLayout layout = {"../share/games/stackle/", "../lib/games/stackle/"};
  enum class Marker { None, File, Folder };
  const struct {
    const char* what;
    Marker marker;
    bool shared;
  } cases[] = {
      {"a build or a per-user install: no such folders", Marker::None, false},
      {"a shared install", Marker::File, true},
      {"a folder by the marker's name is no marker", Marker::Folder, false},
  };
  for (const auto& c : cases) {
    TempFolder root;
    std::filesystem::create_directories(root / "usr/games");
    std::filesystem::create_directories(root / "usr/share/games/stackle");
    const std::string marker = root / ("usr/share/games/stackle/" + std::string(kSharedInstallMarker));
    if (c.marker == Marker::File) WriteBytes(marker, "shared\n");
    if (c.marker == Marker::Folder) std::filesystem::create_directory(marker);
    const std::string program = root / "usr/games/";
    const ProgramFolders folders = FoldersOf(program, layout);
    EXPECT_EQ(folders.files, c.shared ? root / "usr/share/games/stackle/" : program) << c.what;
    EXPECT_EQ(folders.module, c.shared ? root / "usr/lib/games/stackle/" : program) << c.what;
  }
}

}  // namespace
}  // namespace stackle::test
