// SPDX-License-Identifier: MIT
// The left stick as four more direction buttons.
#pragma once

#include <cstdint>
#include <optional>

#include "input/Gamepads.h"

namespace stackle {

struct StickChange {
  PadButton button;
  bool down;
};

// A direction is pressed when the stick is pushed past half way and released only once it is
// back within a quarter, so that a stick held near the threshold does not chatter.
class StickDirections {
 public:
  static constexpr int kPress = 16384;
  static constexpr int kRelease = 8192;

  // At most a release and a press: a stick flicked from one side to the other releases the one
  // direction and presses the other in the same report.
  struct Changes {
    std::optional<StickChange> released;
    std::optional<StickChange> pressed;
  };
  Changes Move(PadAxis axis, int value);
  // The directions held now, for a controller that goes away.
  Changes ReleaseAll(PadAxis axis);

 private:
  // Per axis: -1 for left or up, +1 for right or down, 0 for neither.
  int held_[2] = {0, 0};
};

}  // namespace stackle
