// SPDX-License-Identifier: MIT
// The texts of the status bar's three panels.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

inline void ShowLevel(const GameState& g, const Seam& s) { s.StatusBar.SetText(0, "Level " + std::to_string(g.Level)); }

inline void ShowScore(const GameState& g, const Seam& s) {
  s.StatusBar.SetText(1, "Score: " + std::to_string(g.Score));
}

inline void ShowBonuses(const GameState& g, const Seam& s) {
  s.StatusBar.SetText(2, "Bonuses: " + std::to_string(g.Bonuses));
}

}  // namespace stackle
