// SPDX-License-Identifier: MIT
// Tests that a save killed at any moment leaves the settings file whole: all old or all new.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "scores/SettingsFile.h"
#include "system/UniqueFd.h"
#include "tests/core/scores/CrashStates.h"
#include "tests/support/TempFolder.h"

namespace stackle::test {
namespace {

// Starts the program that saves by turns and kills it after `delayUs` microseconds of saving.
// Returns how it ended, as waitpid reports it.
int SaveAndKill(const std::string& folder, int delayUs) {
  const char* const program = STACKLE_SAVE_LOOP;
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  UniqueFd reader(ends[0]);
  UniqueFd writer(ends[1]);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(writer.get(), STDOUT_FILENO);
    reader.reset();
    writer.reset();
    ::execl(program, program, folder.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The read ends when the program says it started, or when it is gone without saying so.
  writer.reset();
  char signal = 0;
  const bool running = pid > 0 && ::read(reader.get(), &signal, 1) == 1;
  reader.reset();
  if (running) ::usleep(static_cast<useconds_t>(delayUs));
  if (pid > 0) ::kill(pid, SIGKILL);
  int status = -1;
  if (pid > 0) ::waitpid(pid, &status, 0);
  return running ? status : -1;
}

TEST(SaveCrash, AKilledSaveLeavesTheOldFileOrTheNewOneWhole) {
  // The two files that complete saves by turns leave, over another program's section.
  TempFolder reference;
  const std::string referenceFile = reference / "Stackle.ini";
  WriteBytes(referenceFile, ForeignSection());
  // Each a state of its own that never read the file, as the victim saves them.
  const auto save = [&reference](int which) {
    GameState g = CrashState(which, reference.Slash());
    SaveSettings(g);
  };
  save(0);
  const std::string old = ReadBytes(referenceFile);
  save(1);
  const std::string fresh = ReadBytes(referenceFile);
  save(0);
  ASSERT_EQ(ReadBytes(referenceFile), old) << "saving by turns gives more than two files";
  ASSERT_NE(old, fresh);

  TempFolder folder;
  const std::string file = folder / "Stackle.ini";
  WriteBytes(file, old);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, 15000);
  int interrupted = 0;
  for (int run = 0; run < 100; ++run) {
    const int status = SaveAndKill(folder.Slash(), delayUs(random));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "run " << run << ": the saving program did not run until it was killed (" << status << ")";
    const std::string now = ReadBytes(file);
    ASSERT_TRUE(now == old || now == fresh) << "run " << run << ": a damaged file of " << now.size() << " bytes";
    if (std::filesystem::exists(folder / "Stackle.ini.tmp")) ++interrupted;
  }
  // How many kills came in the middle of writing a new file.
  RecordProperty("InterruptedSaves", interrupted);
}

}  // namespace
}  // namespace stackle::test
