// SPDX-License-Identifier: MIT
// The two menu states: while no game runs, and while one does.
#pragma once

#include "game/Seam.h"

namespace stackle {

void EnableIdleMenus(const Seam& s);
void EnablePlayMenus(const Seam& s);

}  // namespace stackle
