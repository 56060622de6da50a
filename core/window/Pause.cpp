// SPDX-License-Identifier: MIT
// Pausing and resuming a game, and the window activation handlers that pause it.
#include "window/Pause.h"

#include "game/Effects.h"
#include "game/PitDrawing.h"

namespace stackle {

void PauseGame(GameState& g, const Seam& s) {
  BlankPit(s);
  g.Paused = 1;
  s.PausePanel.SetVisible(true);
  s.Timer1.Stop();
  s.LevelTimer.Stop();
}

void ResumeGame(GameState& g, const Seam& s) {
  g.Paused = 0;
  // Both timers count afresh: the part of a minute played before the pause is lost.
  s.Timer1.Start();
  s.LevelTimer.Start();
  s.PausePanel.SetVisible(false);
  s.PaintBox1.Repaint();
  RedrawPit(g, s);
}

void Pause1Click(GameState& g, const Seam& s) {
  if (g.Paused != 0 && g.GameOver == 0) {
    ResumeGame(g, s);
  } else if (s.Timer1.Enabled() && g.GameOver == 0) {
    PauseGame(g, s);
  }
}

void FormDeactivate(GameState& g, const Seam& s) {
  if (g.GameOver == 0) PauseGame(g, s);
}

void AppOnActivate(GameState& g, const Seam& s) {
  s.Window.Repaint();
  // Only the player resumes; a key press may have restarted the gravity timer meanwhile.
  if (g.Paused != 0 && g.GameOver == 0) {
    s.LevelTimer.Stop();
    s.Timer1.Stop();
  }
}

void FormActivate(GameState& g, const Seam& s) {
  s.Window.Repaint();
  if (g.Paused != 0) BlankPit(s);
  s.Window.Repaint();
}

void FormShow(GameState& g, const Seam& s) {
  PlayEffect(g, s, Effect::ThemeSound);
  if (g.Paused != 0) BlankPit(s);
  WarmUpBitmaps(s);
  s.Window.Repaint();
}

}  // namespace stackle
