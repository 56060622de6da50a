// SPDX-License-Identifier: MIT
// A module checked in a process of its own: whatever the library does as it is loaded and first
// called, in either role, the check comes back within its time with what happened, in words. This
// test program is its own checker, as the game is.
#include "module/ModuleCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

namespace stackle::test {
namespace {

using namespace std::chrono_literals;

std::string Misbehaving(const std::string& name) { return std::string(STACKLE_MISBEHAVING_MODULES "/") + name + ".so"; }

TEST(ModuleCheck, EachMisbehaviourIsToldInItsRoleAndALibraryThatBehavesPasses) {
  struct Case {
    const char* library;  // none: no file at all
    const char* role;
    const char* reason;  // after "<path>: "; "" when the check passes
  };
  const Case cases[] = {
      {"crash-on-load", kDevicesRole, "crashes with SIGSEGV (Segmentation fault) as it is loaded"},
      {"crash-on-load", kSoundRole, "crashes with SIGSEGV (Segmentation fault) as it is loaded"},
      {"abort-in-first-call", kDevicesRole, "crashes with SIGABRT (Aborted) in StackleCountWaveDevices"},
      {"abort-in-first-call", kSoundRole, "crashes with SIGABRT (Aborted) in StackleStartSound"},
      {"exit-on-load", kDevicesRole, "ends the program with status 0 as it is loaded"},
      {"hang-on-load", kSoundRole, "does not finish loading within 1 s"},
      {"hang-in-first-call", kDevicesRole, "StackleCountWaveDevices does not return within 1 s"},
      {"hang-in-first-call", kSoundRole, "StackleStartSound does not return within 1 s"},
      {"start-gives-nothing", kSoundRole, "StackleStartSound gives no player"},
      // The start that gives nothing is not called in the device module's place.
      {"start-gives-nothing", kDevicesRole, ""},
      {"hang-from-second-load-on", kSoundRole, ""},
      // What the dynamic loader itself refuses comes in its own words.
      {nullptr, kSoundRole, "cannot open shared object file: No such file or directory"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    // A copy of its own: the library that behaves only once marks its folder.
    const std::string path = folder / "module.so";
    if (c.library != nullptr) WriteBytes(path, ReadBytes(Misbehaving(c.library)));
    const std::string what = std::string(c.library != nullptr ? c.library : "no file") + " as " + c.role;
    const auto began = std::chrono::steady_clock::now();
    const std::string error = CheckModuleApart("/proc/self/exe", c.role, path, "none.sf2", 1s);
    EXPECT_LT(std::chrono::steady_clock::now() - began, 10s) << what;
    EXPECT_EQ(error, *c.reason == '\0' ? "" : path + ": " + c.reason) << what;
  }
}

TEST(ModuleCheck, ACheckThatCannotBeStartedSaysSo) {
  TempFolder folder;
  const std::string path = folder / "module.so";
  WriteBytes(path, ReadBytes(Misbehaving("crash-on-load")));
  EXPECT_EQ(CheckModuleApart(folder / "no-program", kDevicesRole, path, "", 1s),
            path + ": cannot be checked: No such file or directory");
}

}  // namespace
}  // namespace stackle::test

int main(int argc, char** argv) {
  if (const std::optional<int> status = stackle::RunModuleCheck(argc, argv)) return *status;
  // Under the sanitizers a check would report the library's own crash, and the leaks of a process
  // that a library ends in its constructor, as if they were this program's.
  if (const char* options = std::getenv("ASAN_OPTIONS")) {
    ::setenv("ASAN_OPTIONS", (std::string(options) + ":handle_segv=0:detect_leaks=0").c_str(), 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
