// SPDX-License-Identifier: MIT
// Where the program's files lie: beside the program, or in the folders of the shared install that
// the program was built for.
#pragma once

#include <string>

namespace stackle {

// The file that a shared install (the Debian package, a plain `cmake --install`) puts among the
// program's files, and that the build and a per-user install never have.
inline constexpr const char* kSharedInstallMarker = "shared-install";

// Where a shared install puts the program's files and its sound module, relative to the folder of
// the program, each with its final "/". The build compiles in its own install's folders.
struct InstallLayout {
  const char* files;
  const char* module;
};
extern const InstallLayout kBuiltLayout;

// The folders the program in `programFolder` (with its final "/") opens its files from, each with
// its final "/".
struct ProgramFolders {
  std::string files;   // the bitmaps, sounds, tune and help, and the marker of a shared install
  std::string module;  // the sound module
};

// The layout's folders when its files folder holds the marker; otherwise `programFolder` for both,
// as in a build and a per-user install, where everything lies beside the program.
ProgramFolders FoldersOf(const std::string& programFolder, const InstallLayout& layout = kBuiltLayout);

// The folders of the program file `programFile`, in the layout it was built for: what the
// settings' lock, the start-up and the module loader all go by.
ProgramFolders FoldersOfProgram(const std::string& programFile);

// The folder part of a path, with its final "/"; empty when there is none.
std::string FolderOf(const std::string& path);

}  // namespace stackle
