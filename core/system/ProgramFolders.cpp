// SPDX-License-Identifier: MIT
// Where the program's files lie: beside the program, or in the folders of the shared install that
// the program was built for.
#include "system/ProgramFolders.h"

#include <filesystem>
#include <system_error>

namespace stackle {

const InstallLayout kBuiltLayout = {STACKLE_FILES_FROM_PROGRAM, STACKLE_MODULE_FROM_PROGRAM};

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

namespace {

// The folder named by `relative` from `programFolder`, without its "..", as messages show it. The
// program's own path has its links resolved, so going up from it names the folder the system would.
std::string Beside(const std::string& programFolder, const char* relative) {
  return (std::filesystem::path(programFolder) / relative).lexically_normal().string();
}

}  // namespace

ProgramFolders FoldersOf(const std::string& programFolder, const InstallLayout& layout) {
  const std::string files = Beside(programFolder, layout.files);
  std::error_code error;
  if (!std::filesystem::is_regular_file(files + kSharedInstallMarker, error)) return {programFolder, programFolder};
  return {files, Beside(programFolder, layout.module)};
}

ProgramFolders FoldersOfProgram(const std::string& programFile) { return FoldersOf(FolderOf(programFile)); }

}  // namespace stackle
