// SPDX-License-Identifier: MIT
// Playing a sound effect through the seam, only while the Sound option is on.
#include "game/Effects.h"

namespace stackle {

void PlayEffect(const GameState& g, const Seam& s, Effect effect) {
  if (g.SoundOn != 1) return;
  s.Sound.Play(effect);
}

}  // namespace stackle
