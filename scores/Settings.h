// SPDX-License-Identifier: MIT
// The player's settings and high-score tables as they are when nothing has been stored.
#pragma once

#include "game/GameState.h"

namespace stackle {

void ApplyDefaultSettings(GameState& g);

}  // namespace stackle
