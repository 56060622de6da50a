// SPDX-License-Identifier: MIT
// Building high-score tables for tests, and reading them back as names and scores.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/GameState.h"

namespace stackle::test {

// Ten entries with the given scores, named "A" (rank 1) to "J" (rank 10), so that a test can
// follow where each old entry went.
inline HighScoreTable Table(const std::array<std::int32_t, 10>& scores) {
  HighScoreTable table;
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = {std::string(1, static_cast<char>('A' + i)), scores[i]};
  }
  return table;
}

// The table the program starts with when the settings file has none.
inline HighScoreTable DefaultTable() {
  HighScoreTable table;
  table.fill({"Blah", 100});
  return table;
}

inline std::vector<std::string> Names(const HighScoreTable& table) {
  std::vector<std::string> names;
  for (const auto& entry : table) names.push_back(entry.Name);
  return names;
}

inline std::vector<std::int32_t> Scores(const HighScoreTable& table) {
  std::vector<std::int32_t> scores;
  for (const auto& entry : table) scores.push_back(entry.Score);
  return scores;
}

}  // namespace stackle::test
