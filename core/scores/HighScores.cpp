// SPDX-License-Identifier: MIT
// The high-score tables: the value a finished game is ranked on, the test for a place, the entry.
#include "scores/HighScores.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace stackle {

std::int32_t TotalScore(const GameState& g) {
  // Unsigned arithmetic wraps by definition; the conversion back to signed is modular in C++20.
  const auto total = static_cast<std::uint32_t>(g.Score) +
                     static_cast<std::uint32_t>(g.Bonuses) * static_cast<std::uint32_t>(kBonusValue);
  return static_cast<std::int32_t>(total);
}

const HighScoreTable* CurrentTable(const GameState& g) {
  if (g.Difficulty == "Easy") return &g.EasyScores;
  if (g.Difficulty == "Medium") return &g.MedScores;
  if (g.Difficulty == "Hard") return &g.HardScores;
  return nullptr;
}

HighScoreTable* CurrentTable(GameState& g) { return const_cast<HighScoreTable*>(CurrentTable(std::as_const(g))); }

bool QualifiesForHighScore(const GameState& g) {
  const HighScoreTable* table = CurrentTable(g);
  if (table == nullptr) return false;
  const std::int32_t total = TotalScore(g);
  // Every rank is looked at: a table read from the file need not be in falling order.
  return std::any_of(table->begin(), table->end(),
                     [total](const HighScoreEntry& entry) { return total > entry.Score; });
}

namespace {

bool Enter(HighScoreTable& table, HighScoreEntry entry) {
  const auto place = std::find_if(table.begin(), table.end(),
                                  [&entry](const HighScoreEntry& held) { return held.Score < entry.Score; });
  if (place == table.end()) return false;
  std::move_backward(place, table.end() - 1, table.end());
  *place = std::move(entry);
  return true;
}

bool Same(const HighScoreEntry& a, const HighScoreEntry& b) { return a.Score == b.Score && a.Name == b.Name; }

}  // namespace

bool InsertHighScore(GameState& g) {
  HighScoreTable* table = CurrentTable(g);
  if (table == nullptr) return false;
  return Enter(*table, HighScoreEntry{g.PlayerName, TotalScore(g)});
}

HighScoreTable MergeHighScores(const HighScoreTable& seen, const HighScoreTable& ours, const HighScoreTable& theirs) {
  // Each entry seen accounts for one alike in ours; the rest are this program's own.
  std::array<bool, std::tuple_size_v<HighScoreTable>> accounted{};
  HighScoreTable merged = theirs;
  for (const HighScoreEntry& entry : ours) {
    bool wasSeen = false;
    for (std::size_t i = 0; i < seen.size() && !wasSeen; ++i) {
      if (!accounted[i] && Same(seen[i], entry)) wasSeen = accounted[i] = true;
    }
    if (!wasSeen) Enter(merged, entry);
  }
  return merged;
}

}  // namespace stackle
