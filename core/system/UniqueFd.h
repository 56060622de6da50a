// SPDX-License-Identifier: MIT
// The one owner of a file descriptor: closed once, when its owner goes or when asked.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace stackle {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  // Closes the descriptor held, if any, and holds `fd`. errno stays as it was, so that a caller
  // that reads it after a failed call reads that call's.
  void reset(int fd = -1) {
    if (fd_ >= 0) {
      const int error = errno;
      ::close(fd_);
      errno = error;
    }
    fd_ = fd;
  }
  // Closes now, so that a failure to close can be seen.
  bool Close() { return ::close(release()) == 0; }

 private:
  int fd_ = -1;
};

// A descriptor of the folder `folder` (the working folder when it is empty), as a path's
// FolderOf gives it, for an flock on the folder or an fsync of its entries; -1 when it cannot be
// opened.
inline UniqueFd OpenFolder(const std::string& folder) {
  return UniqueFd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

}  // namespace stackle
