// SPDX-License-Identifier: MIT
// The key codes the game's key handler understands, from Qt's keys.
#pragma once

#include <cstdint>

namespace stackle {

// Left 37, Up 38, Right 39, Down 40, Space 32, Enter and Return 13, letters by their capital,
// digits, function keys from 112, modifiers 16 to 18; 0 for a key with no code.
std::uint16_t KeyCodeOf(int qtKey);

}  // namespace stackle
