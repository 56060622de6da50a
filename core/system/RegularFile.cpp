// SPDX-License-Identifier: MIT
// Reading a whole file that must be a regular file of a bounded size: every file the program reads.
#include "system/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "system/UniqueFd.h"

namespace stackle {
namespace {

RegularFile Refused(int error) {
  RegularFile file;
  file.error = error;
  return file;
}

// Where reading starts for a file that says it holds nothing, as those of /proc do.
constexpr std::size_t kFirstBuffer = std::size_t{64} << 10;

}  // namespace

FileStamp StampOf(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return {};
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::int64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
          static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec};
}

RegularFile ReadRegularFile(const std::string& path, std::size_t limit) {
  return ReadRegularFileAt(AT_FDCWD, path, limit);
}

RegularFile ReadRegularFileAt(int folder, const std::string& name, std::size_t limit) {
  // Without O_NONBLOCK, opening a pipe waits for a writer that may never come; a terminal in the
  // file's place does not become ours.
  // Plain POSIX calls rather than a C++ stream: the first stream the program opens would set up
  // the C++ locale, some 250 KB of library code that nothing else in it runs.
  const UniqueFd fd(::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return Refused(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return Refused(errno);
  if (!S_ISREG(info.st_mode)) return Refused(EINVAL);
  const auto stated = static_cast<std::size_t>(info.st_size);
  if (stated > limit) return Refused(EFBIG);

  // Room for one byte more than the file says it holds, so that growth shows at once.
  std::vector<std::uint8_t> bytes(std::min(limit + 1, stated == 0 ? kFirstBuffer : stated + 1));
  std::size_t size = 0;
  while (size <= limit) {
    if (size == bytes.size()) bytes.resize(std::min(limit + 1, size * 2));
    const ssize_t got = ::read(fd.get(), bytes.data() + size, bytes.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Refused(errno);
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  if (size > limit) return Refused(EFBIG);
  bytes.resize(size);
  RegularFile file;
  file.bytes = std::move(bytes);
  file.mode = info.st_mode & 07777;
  file.stamp = StampOf(fd.get());
  return file;
}

}  // namespace stackle
