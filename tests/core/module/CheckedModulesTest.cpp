// SPDX-License-Identifier: MIT
// The module files whose check passed: a file passes again only while nothing about it changed,
// and a list that is damaged or cannot be kept only makes the program check again.
#include "module/CheckedModules.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "system/RegularFile.h"
#include "system/UniqueFd.h"
#include "tests/support/TempFolder.h"

namespace stackle::test {
namespace {

struct Fixture {
  TempFolder folder;
  std::string module = folder / "libstackle-devices.so";
  std::string list = folder / "cache/stackle/module-checks";
  Fixture() { WriteBytes(module, std::string(4096, 'x')); }
};

// The stamp ModuleFile gives a file it may load; the tests' files need not be libraries.
FileStamp StampOf(const std::string& path) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  EXPECT_GE(fd.get(), 0) << path;
  return stackle::StampOf(fd.get());
}

TEST(CheckedModules, AFilePassesAgainOnlyWhileNothingAboutItChanged) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> change;  // what happens to the module file after its pass
    const char* role;                      // the role it is asked for then
    bool passed;
  };
  const Case cases[] = {
      {"nothing", [](Fixture&) {}, "devices", true},
      {"nothing, but asked for as the other module", [](Fixture&) {}, "sound", false},
      {"its time of writing", [](Fixture& f) { ::utimensat(AT_FDCWD, f.module.c_str(), nullptr, 0); }, "devices",
       false},
      {"rewritten in place, its size and time of writing put back",
       [](Fixture& f) {
         struct stat before {};
         ::stat(f.module.c_str(), &before);
         WriteBytes(f.module, std::string(4096, 'y'));
         const timespec times[2] = {before.st_atim, before.st_mtim};
         ::utimensat(AT_FDCWD, f.module.c_str(), times, 0);
       },
       "devices", false},
      {"another file put in its place",
       [](Fixture& f) {
         WriteBytes(f.folder / "new", std::string(4096, 'x'));
         std::filesystem::rename(f.folder / "new", f.module);
       },
       "devices", false},
  };
  for (const Case& c : cases) {
    Fixture f;
    const CheckedModules checked(f.list);
    EXPECT_FALSE(checked.Passed("devices", StampOf(f.module))) << c.what << ": before any check";
    checked.Remember("devices", StampOf(f.module));
    c.change(f);
    EXPECT_EQ(checked.Passed(c.role, StampOf(f.module)), c.passed) << c.what;
  }
}

TEST(CheckedModules, AListThatIsDamagedOrCannotBeKeptOnlyMeansCheckingAgain) {
  struct Case {
    const char* what;
    std::function<void(const std::string& list)> make;
    bool keeps;  // whether a pass remembered then is found afterwards
  };
  const Case cases[] = {
      {"no list", [](const std::string&) {}, true},
      {"garbage", [](const std::string& l) { WriteBytes(l, std::string(300, '\n') + "devices 1 2 3\n\x01\x02"); },
       true},
      {"a list far too large", [](const std::string& l) { WriteBytes(l, std::string(1 << 20, 'x')); }, true},
      {"a pipe", [](const std::string& l) { ASSERT_EQ(::mkfifo(l.c_str(), 0600), 0); }, true},
      {"a folder in its place", [](const std::string& l) { std::filesystem::create_directory(l); }, false},
      {"a file where its folder goes",
       [](const std::string& l) {
         std::filesystem::remove(std::filesystem::path(l).parent_path());
         WriteBytes(std::filesystem::path(l).parent_path().string(), "");
       },
       false},
  };
  for (const Case& c : cases) {
    Fixture f;
    std::filesystem::create_directories(std::filesystem::path(f.list).parent_path());
    c.make(f.list);
    const CheckedModules checked(f.list);
    EXPECT_FALSE(checked.Passed("devices", StampOf(f.module))) << c.what;
    checked.Remember("devices", StampOf(f.module));
    EXPECT_EQ(checked.Passed("devices", StampOf(f.module)), c.keeps) << c.what;
  }
}

TEST(CheckedModules, TheMostRecentPassesAreKeptAndTheOldestLeftBehind) {
  Fixture f;
  const CheckedModules checked(f.list);
  std::vector<FileStamp> stamps;
  for (int i = 0; i < 20; ++i) {
    const std::string path = f.folder / ("module" + std::to_string(i));
    WriteBytes(path, "x");
    stamps.push_back(StampOf(path));
    checked.Remember("sound", stamps.back());
  }
  for (int i = 0; i < 20; ++i) EXPECT_EQ(checked.Passed("sound", stamps[i]), i >= 4) << "module " << i;
  // Remembered again, an old pass is the newest.
  checked.Remember("sound", stamps[4]);
  checked.Remember("sound", stamps[0]);
  EXPECT_TRUE(checked.Passed("sound", stamps[4]));
  EXPECT_FALSE(checked.Passed("sound", stamps[5]));
}

}  // namespace
}  // namespace stackle::test
