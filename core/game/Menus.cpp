// SPDX-License-Identifier: MIT
// The two menu states: while no game runs, and while one does.
#include "game/Menus.h"

namespace stackle {
namespace {

// The items the two states switch; every other item keeps its state. The difficulty, the high
// scores and the help are closed during a game; Pause and Stop Game only make sense in one.
void SetGameRunning(const Seam& s, bool running) {
  s.Menu.SetEnabled(MenuItem::NewGame1, !running);
  s.Menu.SetEnabled(MenuItem::mnuDifficulty, !running);
  s.Menu.SetEnabled(MenuItem::StopGame1, running);
  s.Menu.SetEnabled(MenuItem::Pause1, running);
  s.Menu.SetEnabled(MenuItem::HighScores1, !running);
  s.Menu.SetEnabled(MenuItem::About1, !running);
  s.Menu.SetEnabled(MenuItem::HowtoPlay1, !running);
}

}  // namespace

void EnableIdleMenus(const Seam& s) { SetGameRunning(s, false); }

void EnablePlayMenus(const Seam& s) { SetGameRunning(s, true); }

}  // namespace stackle
