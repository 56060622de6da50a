// SPDX-License-Identifier: MIT
// The sound module's file, checked before the dynamic loader maps it.
#pragma once

#include <string>

#include "game/FileStamp.h"

namespace stackle {

// The dynamic loader maps a library's segments as they are: a library cut short ends the program
// with SIGBUS where a page past the file's end is touched, and a pipe in its place makes it wait
// for a writer. So the file is opened here first, without waiting, and loaded only when it is a
// regular file holding a shared library of this program's own class, byte order and machine,
// whose headers and segments lie inside it.
class ModuleFile {
 public:
  // Opens and checks the file at `path`.
  explicit ModuleFile(const std::string& path);

  // Why the file is not to be loaded, as the end of "<path>: ..."; empty when it may be. The
  // loader is then given the file's name, not the checked descriptor's /proc/self/fd/N: a library
  // loaded by that name is one no debugger finds again (its link map names the debugger's own
  // descriptor, in a core file too), and only a file put in its place during start-up differs.
  const std::string& Refusal() const { return refusal_; }
  // The file that was checked, when it may be loaded.
  const FileStamp& Stamp() const { return stamp_; }

 private:
  std::string refusal_;
  FileStamp stamp_;
};

}  // namespace stackle
