// SPDX-License-Identifier: MIT
// The Difficulty menu: which speed the next game starts at and which table it enters.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

void EasyClick(GameState& g, const Seam& s);
void MediumClick(GameState& g, const Seam& s);
void HardClick(GameState& g, const Seam& s);

}  // namespace stackle
