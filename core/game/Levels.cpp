// SPDX-License-Identifier: MIT
// The level timer's tick: every minute of play the level rises and the pieces fall faster.
#include "game/Levels.h"

#include "game/Effects.h"
#include "game/Status.h"

namespace stackle {

std::uint32_t NextGravityInterval(std::uint32_t intervalMs) {
  const std::uint32_t shorter = intervalMs / 5 * 4;
  // An interval of 0 would stop the timer for good and the pieces would no longer fall by
  // themselves: the game stays at its fastest pace instead (4 ms).
  return shorter == 0 ? intervalMs : shorter;
}

void LevelUp(GameState& g, const Seam& s) {
  if (g.Paused != 0) {
    s.LevelTimer.Stop();
    return;
  }
  PlayEffect(g, s, Effect::LevelSound);
  // The flash: each cell inverted, column by column; the next redraw ends it.
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) s.PaintBox1.InvertCell((c - 1) * CellSize, (r - 1) * CellSize);
  }
  // Stops at 255 rather than wrapping to level 0.
  if (g.Level < 255) ++g.Level;
  ShowLevel(g, s);
  s.Timer1.SetInterval(NextGravityInterval(s.Timer1.Interval()));
}

}  // namespace stackle
