// SPDX-License-Identifier: MIT
// The key codes the game's key handler understands, from Qt's keys.
#pragma once

#include <cstdint>

namespace stackle {

// Left 37, Up 38, Right 39, Down 40, Space 32, Enter and Return 13, letters by their capital,
// digits, function keys from 112, Shift 16 and Ctrl 17; 0 for a key with no code.
std::uint16_t KeyCodeOf(int qtKey);

// The keys the menu bar uses up, also while their items are disabled: F2 and Esc, its shortcuts,
// and Alt, which begins its access keys (Alt+G, Alt+O, Alt+H); none reaches the key handler.
bool BelongsToMenu(int qtKey);

}  // namespace stackle
