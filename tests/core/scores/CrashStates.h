// SPDX-License-Identifier: MIT
// The two states the crash test saves by turns, shared by the test and the program it kills.
#pragma once

#include <string>

#include "game/GameState.h"

namespace stackle::test {

// State 0 and state 1 differ in every key, so that a file mixing the two is told from both.
inline GameState CrashState(int which, const std::string& folder) {
  GameState g;
  g.SettingsFile = folder + "Stackle.ini";
  g.Difficulty = which == 0 ? "Easy" : "Hard";
  g.PlayerName = which == 0 ? "Old" : "New";
  g.MusicOn = g.SoundOn = g.PreviewOn = static_cast<std::uint8_t>(which);
  for (HighScoreTable* table : {&g.EasyScores, &g.HardScores, &g.MedScores}) {
    for (std::size_t i = 0; i < table->size(); ++i) {
      (*table)[i] = {(which == 0 ? "old" : "new") + std::to_string(i), static_cast<std::int32_t>(which * 1000 + i)};
    }
  }
  return g;
}

// Another program's part of the file: a few long lines, so that a save spends its time writing
// them out rather than reading them in, and a kill often comes in the middle of the writing.
inline std::string ForeignSection() {
  std::string text = "[Other]\n";
  for (int i = 0; i < 64; ++i) text += "Key" + std::to_string(i) + "=" + std::string(32 << 10, 'a' + i % 26) + "\n";
  return text;
}

}  // namespace stackle::test
