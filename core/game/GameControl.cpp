// SPDX-License-Identifier: MIT
// The New Game and Stop Game commands.
#include "game/GameControl.h"

#include "game/Menus.h"
#include "game/PitDrawing.h"
#include "game/Spawn.h"
#include "game/Status.h"

namespace stackle {

// Resets the state first and draws last: RedrawPit shows the preview and restarts Timer1 only
// while GameOver is 0.
void NewGame1Click(GameState& g, const Seam& s) {
  EnablePlayMenus(s);
  s.Random.SeedFromTimeOfDay();
  g.Level = 1;
  g.Score = 0;
  g.Paused = 0;
  g.Bonuses = 0;
  ShowLevel(g, s);
  ShowScore(g, s);
  ShowBonuses(g, s);
  g.GameOver = 0;
  ClearSettledCells(g);
  ClearFallingCells(g);
  g.NextShape = static_cast<std::uint8_t>(s.Random.Next(kShapes) + 1);
  g.LastStepTick = s.Clock.Ticks();
  // Makes the next key press take a fresh LastStepTick, so no forced step is measured from here.
  g.StepTickStale = 1;
  SpawnPiece(g, s);
  if (g.PreviewOn == 1) s.previewpanel.SetVisible(true);
  s.Timer1.Start();
  // Three separate exact comparisons: any other text keeps the interval the timer has.
  if (g.Difficulty == "Easy") s.Timer1.SetInterval(1000);
  // LevelUp shortens the interval, 700 to 560 to 448, so each game sets it anew.
  if (g.Difficulty == "Medium") s.Timer1.SetInterval(700);
  if (g.Difficulty == "Hard") s.Timer1.SetInterval(500);
  s.LevelTimer.Start();
  s.GameOverPanel.SetVisible(false);
  s.PausePanel.SetVisible(false);
  s.PaintBox1.Repaint();
  RedrawPit(g, s);
}

// Ends a game as EndGame does, but also stops Timer1 and empties the falling grid; the score stays
// until the next New Game.
void StopGame1Click(GameState& g, const Seam& s) {
  EnableIdleMenus(s);
  s.Timer1.Stop();
  s.Window.SetInputEnabled(false);
  s.Dialog.ShowSummary();
  s.LevelTimer.Stop();
  s.GameOverPanel.SetVisible(true);
  s.previewpanel.SetVisible(false);
  g.GameOver = 1;
  ClearSettledCells(g);
  ClearFallingCells(g);
}

}  // namespace stackle
