// SPDX-License-Identifier: MIT
// Pausing and resuming a game, and the window activation handlers that pause it.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

void PauseGame(GameState& g, const Seam& s);
void ResumeGame(GameState& g, const Seam& s);

// The Pause command (Esc): resumes a paused game, pauses a running one.
void Pause1Click(GameState& g, const Seam& s);
// The program lost the focus to another program.
void FormDeactivate(GameState& g, const Seam& s);
// The program got the focus back: the game stays paused.
void AppOnActivate(GameState& g, const Seam& s);
// The main window became the program's active window.
void FormActivate(GameState& g, const Seam& s);
// The main window is shown for the first time.
void FormShow(GameState& g, const Seam& s);

}  // namespace stackle
