// SPDX-License-Identifier: MIT
// The key handler: moves, drops and exchanges of the falling piece, and the forced gravity step.
#include "game/Keyboard.h"

#include "game/Effects.h"
#include "game/Gravity.h"
#include "game/Lines.h"
#include "game/PitDrawing.h"
#include "game/Rotation.h"
#include "game/Spawn.h"
#include "game/Status.h"

namespace stackle {
namespace {

void PerformAction(GameState& g, const Seam& s, std::uint16_t key) {
  switch (key) {
    case KeyRight: ShiftRight(g); break;
    case KeyLeft: ShiftLeft(g); break;
    case KeyUp: RotatePiece(g, s); break;
    case KeyDown: SoftDrop(g); break;
    case KeySpace: HardDrop(g, s); break;
    case KeyEnter:
      if (g.Bonuses > 0) ExchangePiece(g, s, true);
      break;
    case KeyC: ExchangePiece(g, s, false); break;
    default: break;
  }
}

// Every key press restarts the gravity timer's count, so while keys come faster than its
// interval it never ticks: a step is forced once an interval has passed since the last one.
bool ForcedStepDue(const GameState& g, const Seam& s, std::uint16_t key) {
  const auto elapsed = static_cast<std::int32_t>(s.Clock.Ticks() - g.LastStepTick);
  return std::int64_t{elapsed} >= std::int64_t{s.Timer1.Interval()} && key != KeyEnter && key != KeySpace &&
         key != KeyDown && g.GameOver == 0 && g.Paused == 0;
}

}  // namespace

void FormKeyDown(GameState& g, const Seam& s, std::uint16_t key) {
  s.Messages.ProcessMessages();
  if (g.StepTickStale != 0) {
    g.LastStepTick = s.Clock.Ticks();
    g.StepTickStale = 0;
  }
  if (g.GameOver == 0 && g.Paused == 0) PerformAction(g, s, key);
  if (ForcedStepDue(g, s, key)) {
    g.StepTickStale = 1;
    GravityStep(g, s);
  }
  ClearFullRows(g, s);
  RedrawPit(g, s);
  s.Messages.ProcessMessages();
  if (g.GameOver == 0) s.Timer1.Start();
}

void ShiftRight(GameState& g) {
  bool refused = false;
  for (int r = 1; r <= kRows; ++r) {
    if (g.FallingCells[kColumns][r] == 1) refused = true;
    for (int c = 1; c < kColumns; ++c) {
      if (g.FallingCells[c][r] == 1 && g.SettledCells[c + 1][r] == 1) refused = true;
    }
  }
  if (refused) return;
  // Right to left, so that every cell moves exactly one column.
  for (int r = kRows; r >= 1; --r) {
    for (int c = kColumns; c >= 1; --c) {
      if (g.FallingCells[c][r] == 1) {
        g.FallingCells[c + 1][r] = 1;
        g.FallingCells[c][r] = 0;
      }
    }
  }
}

void ShiftLeft(GameState& g) {
  bool refused = false;
  for (int r = 1; r <= kRows; ++r) {
    if (g.FallingCells[1][r] == 1) refused = true;
    for (int c = 2; c <= kColumns; ++c) {
      if (g.FallingCells[c][r] == 1 && g.SettledCells[c - 1][r] == 1) refused = true;
    }
  }
  if (refused) return;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      if (g.FallingCells[c][r] == 1) {
        g.FallingCells[c - 1][r] = 1;
        g.FallingCells[c][r] = 0;
      }
    }
  }
}

void SoftDrop(GameState& g) {
  TestFall(g);
  if (g.CanFall == 1) {
    MoveDown(g);
  } else {
    // The next piece enters at the end of the frame's redraw, after the filled rows are gone.
    SettlePiece(g);
    g.SpawnPending = 1;
  }
}

void HardDrop(GameState& g, const Seam& s) {
  PlayEffect(g, s, Effect::DropSound);
  // The soft drop's step, each drawn, until the piece has settled.
  do {
    SoftDrop(g);
    RedrawPit(g, s);
  } while (g.CanFall == 1);
}

void ExchangePiece(GameState& g, const Seam& s, bool spend) {
  ClearFallingCells(g);
  SpawnPiece(g, s);
  if (spend) --g.Bonuses;
  ShowBonuses(g, s);
}

}  // namespace stackle
