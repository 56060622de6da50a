// SPDX-License-Identifier: MIT
// The Help menu's commands: the help window and the About box.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

void HowtoPlay1Click(const GameState& g, Forms& forms);
// The About box opens over the main window, which takes no input until it is dismissed.
void About1Click(const Seam& s, Forms& forms);
// The About box's OK, its close button and its close keystroke.
void OKButtonClick(const Seam& s, Forms& forms);

}  // namespace stackle
