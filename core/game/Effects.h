// SPDX-License-Identifier: MIT
// Playing a sound effect through the seam, only while the Sound option is on.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

void PlayEffect(const GameState& g, const Seam& s, Effect effect);

}  // namespace stackle
