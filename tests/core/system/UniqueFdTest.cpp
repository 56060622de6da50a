// SPDX-License-Identifier: MIT
// The descriptor owner: one close, by whoever holds it last, with errno kept across it.
#include "system/UniqueFd.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <utility>

namespace stackle::test {
namespace {

bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(UniqueFd, ClosesOnceByItsLastOwnerAndKeepsErrno) {
  int fd = -1;
  {
    UniqueFd first(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    fd = first.get();
    ASSERT_GE(fd, 0);
    UniqueFd second = std::move(first);
    // NOLINTNEXTLINE(bugprone-use-after-move): the moved-from owner is what this checks
    EXPECT_EQ(first.get(), -1);
    EXPECT_TRUE(IsOpen(fd)) << "a move hands the descriptor on without closing it";
    errno = ENOENT;
    second.reset();
    EXPECT_EQ(errno, ENOENT) << "a caller reads the error of the call before the close";
    EXPECT_FALSE(IsOpen(fd));
  }
  UniqueFd kept(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  const int released = kept.release();
  EXPECT_TRUE(IsOpen(released));
  EXPECT_TRUE(UniqueFd(released).Close());
  EXPECT_FALSE(IsOpen(released));
}

}  // namespace
}  // namespace stackle::test
