// SPDX-License-Identifier: MIT
// The auto-repeat of a held direction: a first repeat after 250 ms, then 30 a second.
#pragma once

#include <cstdint>
#include <optional>

#include "input/Gamepads.h"

namespace stackle {

// Which input is held: the d-pad's and the stick's directions are held apart, so that letting go
// of one does not end the repeat of the other.
struct HeldInput {
  std::int32_t pad = 0;
  bool stick = false;
  PadButton button = PadButton::DpadUp;
  bool operator==(const HeldInput&) const = default;
};

// As on a keyboard, the direction pressed last is the one that repeats; releasing it ends the
// repeat even while an earlier one is still held. The other buttons neither repeat nor end it,
// so a piece keeps moving while it is turned.
class PadRepeat {
 public:
  static constexpr std::uint32_t kDelay = 250;
  static constexpr std::uint32_t kPerSecond = 30;

  void Pressed(HeldInput input, std::uint32_t now);
  void Released(HeldInput input);
  void Removed(std::int32_t pad);

  // When the next repeat is due, while a direction is held.
  std::optional<std::uint32_t> Due() const;
  // The button to repeat once `now` has reached the due time. A repeat that comes late is not
  // made up for: the next one is due at the first step of the rhythm after `now`.
  std::optional<PadButton> Take(std::uint32_t now);

 private:
  std::uint32_t DueAt(std::uint32_t repeat) const;

  std::optional<HeldInput> held_;
  std::uint32_t pressedAt_ = 0;
  std::uint32_t next_ = 0;  // the number of the next repeat, from 0
};

}  // namespace stackle
