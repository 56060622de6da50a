// SPDX-License-Identifier: MIT
// The left stick as four more direction buttons.
#include "input/StickDirections.h"

namespace stackle {
namespace {

PadButton DirectionOf(PadAxis axis, int side) {
  if (axis == PadAxis::LeftX) return side < 0 ? PadButton::DpadLeft : PadButton::DpadRight;
  return side < 0 ? PadButton::DpadUp : PadButton::DpadDown;
}

}  // namespace

StickDirections::Changes StickDirections::Move(PadAxis axis, int value) {
  int& held = held_[static_cast<int>(axis)];
  int side = held;
  if (value <= -kPress) {
    side = -1;
  } else if (value >= kPress) {
    side = 1;
  } else if (value > -kRelease && value < kRelease) {
    side = 0;
  } else if (side != 0 && (value < 0) != (side < 0)) {
    // Between the thresholds on the other side: the held direction has been let go.
    side = 0;
  }
  Changes changes;
  if (side == held) return changes;
  if (held != 0) changes.released = StickChange{DirectionOf(axis, held), false};
  if (side != 0) changes.pressed = StickChange{DirectionOf(axis, side), true};
  held = side;
  return changes;
}

StickDirections::Changes StickDirections::ReleaseAll(PadAxis axis) { return Move(axis, 0); }

}  // namespace stackle
