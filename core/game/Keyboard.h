// SPDX-License-Identifier: MIT
// The key handler: moves, drops and exchanges of the falling piece, and the forced gravity step.
#pragma once

#include <cstdint>

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

// The key codes the handler acts on.
enum Key : std::uint16_t {
  KeyEnter = 13,
  KeySpace = 32,
  KeyLeft = 37,
  KeyUp = 38,
  KeyRight = 39,
  KeyDown = 40,
  KeyC = 67,
};

// The whole frame of one key press, auto-repeats included.
void FormKeyDown(GameState& g, const Seam& s, std::uint16_t key);

void ShiftRight(GameState& g);
void ShiftLeft(GameState& g);
void SoftDrop(GameState& g);
void HardDrop(GameState& g, const Seam& s);
void ExchangePiece(GameState& g, const Seam& s, bool spend);

}  // namespace stackle
