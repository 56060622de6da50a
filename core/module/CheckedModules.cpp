// SPDX-License-Identifier: MIT
// The module files whose check has passed, kept so that a file is checked once, not at every start.
#include "module/CheckedModules.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

#include "system/PlayerFolders.h"
#include "system/RegularFile.h"
#include "system/UniqueFd.h"

namespace stackle {
namespace {

// The list holds a line for each file of the program's two modules, and a few for the files that
// stood in their places before: more than that is left behind as the list is written again.
constexpr std::size_t kKeptLines = 16;
constexpr std::size_t kFileLimit = kKeptLines * 128;

std::string Line(const std::string& role, const FileStamp& stamp) {
  std::ostringstream line;
  line << role << ' ' << stamp.device << ' ' << stamp.inode << ' ' << stamp.size << ' ' << stamp.modifiedNs << ' '
       << stamp.changedNs;
  return line.str();
}

// The list's lines; none when it cannot be read or is larger than any list written.
std::vector<std::string> Lines(const std::string& file) {
  const RegularFile read = ReadRegularFile(file, kFileLimit);
  std::vector<std::string> lines;
  if (read.error != 0) return lines;
  std::istringstream text(std::string(read.bytes.begin(), read.bytes.end()));
  for (std::string line; std::getline(text, line);) lines.push_back(std::move(line));
  return lines;
}

// Writes `text` over `file` in one step: a new file beside it, renamed over it once written whole.
void Replace(const std::string& file, const std::string& text) {
  std::string temporary = file + ".XXXXXX";
  const UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0) return;
  const bool written = ::write(fd.get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) ::unlink(temporary.c_str());
}

}  // namespace

CheckedModules::CheckedModules(std::string file) : file_(std::move(file)) {}

bool CheckedModules::Passed(const std::string& role, const FileStamp& stamp) const {
  const std::string wanted = Line(role, stamp);
  for (const std::string& line : Lines(file_)) {
    if (line == wanted) return true;
  }
  return false;
}

void CheckedModules::Remember(const std::string& role, const FileStamp& stamp) const {
  const std::string added = Line(role, stamp);
  std::vector<std::string> kept;
  for (std::string& line : Lines(file_)) {
    if (line != added && !line.empty()) kept.push_back(std::move(line));
  }
  if (kept.size() >= kKeptLines) kept.erase(kept.begin(), kept.end() - (kKeptLines - 1));
  std::string text;
  for (const std::string& line : kept) text += line + '\n';
  text += added + '\n';
  MakeFoldersOf(file_);
  Replace(file_, text);
}

std::string ModuleChecksFile() { return CacheFolder() + "/stackle/module-checks"; }

}  // namespace stackle
