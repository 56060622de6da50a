// SPDX-License-Identifier: MIT
// The player's settings and high-score tables as they are when nothing has been stored.
#include "scores/Settings.h"

namespace stackle {

void ApplyDefaultSettings(GameState& g) {
  g.Difficulty = "Easy";
  g.PlayerName = "Blah";
  g.MusicOn = 1;
  g.SoundOn = 1;
  g.PreviewOn = 1;
  for (HighScoreTable* table : {&g.EasyScores, &g.HardScores, &g.MedScores}) {
    for (HighScoreEntry& entry : *table) entry = {"Blah", 100};
  }
}

}  // namespace stackle
