// SPDX-License-Identifier: MIT
// Which file a name led to, and as it was then.
#pragma once

#include <cstdint>

namespace stackle {

// Another file put in a name's place, or the same one written, has another stamp; so has one
// written with its time of writing set back, as its time of change cannot be.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

}  // namespace stackle
