// SPDX-License-Identifier: MIT
// Reading a whole file that must be a regular file of a bounded size: every file the program reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/FileStamp.h"

namespace stackle {

// No picture, sound, tune or help page of ours comes near this; a file that does is not one of them.
inline constexpr std::size_t kAssetFileLimit = std::size_t{64} << 20;

// The stamp of the open file `fd`; all zero when it cannot be asked.
FileStamp StampOf(int fd);

// What reading a file came to: its bytes and permission bits, or why there are none.
struct RegularFile {
  // 0 when the file was read; otherwise an errno value: ENOENT when there is no file, EINVAL for
  // what is not a regular file (a pipe, a device, a folder), EFBIG for one larger than the limit.
  int error = 0;
  std::vector<std::uint8_t> bytes;
  unsigned mode = 0;  // the permission bits, 07777 at most
  FileStamp stamp;
};

// Reads the file at `path` whole. Opening never waits, should the path name a pipe with no
// writer; a file is refused unless it is regular and at most `limit` bytes long, and no more than
// one byte past the limit is ever read, so a file that grows while it is read is refused too.
RegularFile ReadRegularFile(const std::string& path, std::size_t limit);
// The same for the file `name` of the open folder `folder` (a relative name is taken from it).
RegularFile ReadRegularFileAt(int folder, const std::string& name, std::size_t limit);

}  // namespace stackle
