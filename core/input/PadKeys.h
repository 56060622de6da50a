// SPDX-License-Identifier: MIT
// Which key, or which menu shortcut, each controller button stands for.
#pragma once

#include <cstdint>

#include "game/Seam.h"
#include "input/Gamepads.h"

namespace stackle {

// A button is either a key of the key handler or a menu item's shortcut key (F2, Esc), which,
// as on the keyboard, acts only while its item is enabled.
struct PadCommand {
  enum class Kind : std::uint8_t { Key, Shortcut };
  Kind kind = Kind::Key;
  std::uint16_t key = 0;
  MenuItem item = MenuItem::NewGame1;
};

PadCommand CommandOf(PadButton button);

// The directions repeat while held, as a held arrow key does.
bool Repeats(PadButton button);

// What presses the default button of the score dialogs.
bool PressesDefaultButton(PadButton button);

}  // namespace stackle
