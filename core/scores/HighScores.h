// SPDX-License-Identifier: MIT
// The high-score tables: the value a finished game is ranked on, the test for a place, the entry.
#pragma once

#include <cstdint>

#include "game/GameState.h"

namespace stackle {

// What one bonus left at the end of a game is worth.
inline constexpr std::int32_t kBonusValue = 2000;

// Score + Bonuses x 2000, wrapping as signed 32-bit arithmetic does on the machine.
std::int32_t TotalScore(const GameState& g);

// The table whose difficulty text is exactly Difficulty ("Easy", "Medium", "Hard"), or nullptr.
HighScoreTable* CurrentTable(GameState& g);
const HighScoreTable* CurrentTable(const GameState& g);

// True when the total beats at least one entry of the current table.
bool QualifiesForHighScore(const GameState& g);

// Enters (PlayerName, TotalScore) above the first entry with a strictly lower score; the entries
// from there down move one rank down and the last one is lost. The table is not sorted first.
// True when the result was entered.
bool InsertHighScore(GameState& g);

// The table `theirs`, which another program stored since this one last saw the table as `seen`,
// with this program's own results since then (the entries of `ours` that `seen` does not hold)
// entered into it as InsertHighScore enters a result, in their order in `ours`.
HighScoreTable MergeHighScores(const HighScoreTable& seen, const HighScoreTable& ours, const HighScoreTable& theirs);

}  // namespace stackle
