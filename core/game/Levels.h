// SPDX-License-Identifier: MIT
// The level timer's tick: every minute of play the level rises and the pieces fall faster.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

inline constexpr std::uint32_t kLevelIntervalMs = 60000;

void LevelUp(GameState& g, const Seam& s);

// The gravity interval after one more level-up.
std::uint32_t NextGravityInterval(std::uint32_t intervalMs);

}  // namespace stackle
