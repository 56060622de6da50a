// SPDX-License-Identifier: MIT
// The reader of every file the program reads: regular files of a bounded size only, and never a
// wait, whatever stands in the file's place.
#include "system/RegularFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "system/UniqueFd.h"
#include "tests/support/TempFolder.h"

namespace stackle::test {
namespace {

// A file of `size` bytes that takes no room on the disk: every byte reads as zero.
void MakeSparse(const std::string& path, std::size_t size) {
  const UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  ASSERT_GE(fd.get(), 0) << std::strerror(errno);
  EXPECT_EQ(::ftruncate(fd.get(), static_cast<off_t>(size)), 0) << std::strerror(errno);
}

TEST(RegularFile, OnlyARegularFileWithinTheLimitIsReadAndNothingElseMakesItWait) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    std::size_t limit;
    int error;
    std::size_t size;  // the bytes read, when there is no error
  };
  const Case cases[] = {
      {"an empty file", [](const std::string& p) { WriteBytes(p, ""); }, kAssetFileLimit, 0, 0},
      {"no file", [](const std::string&) {}, kAssetFileLimit, ENOENT, 0},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, kAssetFileLimit, EINVAL, 0},
      {"a pipe with no writer", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, kAssetFileLimit,
       EINVAL, 0},
      {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       kAssetFileLimit, EINVAL, 0},
      {"a file one byte over the limit", [](const std::string& p) { MakeSparse(p, kAssetFileLimit + 1); },
       kAssetFileLimit, EFBIG, 0},
      {"a file of exactly the limit", [](const std::string& p) { MakeSparse(p, kAssetFileLimit); }, kAssetFileLimit, 0,
       kAssetFileLimit},
      // It says it holds nothing, yet reads as more than the limit: the bytes read count, not the size.
      {"a file that holds more than its size says",
       [](const std::string& p) { std::filesystem::create_symlink("/proc/self/status", p); }, 64, EFBIG, 0},
  };
  for (const Case& c : cases) {
    const TempFolder folder;
    const std::string path = folder / "file";
    c.make(path);
    const RegularFile file = ReadRegularFile(path, c.limit);
    EXPECT_EQ(file.error, c.error) << c.what << ": " << std::strerror(file.error);
    EXPECT_EQ(file.bytes.size(), c.size) << c.what;
  }
}

TEST(RegularFile, GivesTheBytesAndPermissionsOfTheFile) {
  const TempFolder folder;
  const std::string path = folder / "Stackle.ini";
  WriteBytes(path, std::string("a\0b\r\n", 5));
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const RegularFile file = ReadRegularFile(path, kAssetFileLimit);
  ASSERT_EQ(file.error, 0);
  EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), std::string("a\0b\r\n", 5));
  EXPECT_EQ(file.mode, 0640u);

  // A file of the system's that says it holds nothing is read whole all the same.
  const RegularFile status = ReadRegularFile("/proc/self/status", kAssetFileLimit);
  EXPECT_EQ(status.error, 0);
  EXPECT_EQ(std::string(status.bytes.begin(), status.bytes.end()).substr(0, 5), "Name:");
}

}  // namespace
}  // namespace stackle::test
