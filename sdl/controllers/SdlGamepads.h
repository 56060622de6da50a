// SPDX-License-Identifier: MIT
// The game controllers SDL knows, hot-plugging included, behind the program's controller source.
#pragma once

#include <memory>

#include "input/Gamepads.h"

namespace stackle {

// None when SDL cannot start its game-controller support: the program then has no controllers,
// and says nothing of it, as a machine without one. `inputFolder` is where the system makes the
// input devices' files.
std::unique_ptr<Gamepads> StartSdlGamepads(const char* inputFolder = "/dev/input");

}  // namespace stackle
