// SPDX-License-Identifier: MIT
// Saves the two crash states by turns until it is killed: the crash test's victim.
#include <unistd.h>

#include "scores/SettingsFile.h"
#include "tests/core/scores/CrashStates.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const stackle::GameState states[] = {stackle::test::CrashState(0, argv[1]), stackle::test::CrashState(1, argv[1])};
  // Tells the test that the saving starts now.
  if (::write(STDOUT_FILENO, "!", 1) != 1) return 1;
  // A fresh copy each time: neither has read the file, so each writes its own tables whole.
  for (int turn = 0;; turn ^= 1) {
    stackle::GameState g = states[turn];
    stackle::SaveSettings(g);
  }
}
