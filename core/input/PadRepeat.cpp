// SPDX-License-Identifier: MIT
// The auto-repeat of a held direction: a first repeat after 250 ms, then 30 a second.
#include "input/PadRepeat.h"

namespace stackle {
namespace {

// The tick counter wraps: times compare by their distance.
bool Reached(std::uint32_t now, std::uint32_t due) { return static_cast<std::int32_t>(now - due) >= 0; }

}  // namespace

void PadRepeat::Pressed(HeldInput input, std::uint32_t now) {
  held_ = input;
  pressedAt_ = now;
  next_ = 0;
}

void PadRepeat::Released(HeldInput input) {
  if (held_ == input) held_.reset();
}

void PadRepeat::Removed(std::int32_t pad) {
  if (held_ && held_->pad == pad) held_.reset();
}

// Counted from the press, so that 30 repeats take one second however the timer rounds.
std::uint32_t PadRepeat::DueAt(std::uint32_t repeat) const {
  return pressedAt_ + kDelay + static_cast<std::uint32_t>(std::uint64_t{repeat} * 1000 / kPerSecond);
}

std::optional<std::uint32_t> PadRepeat::Due() const {
  if (!held_) return std::nullopt;
  return DueAt(next_);
}

std::optional<PadButton> PadRepeat::Take(std::uint32_t now) {
  if (!held_ || !Reached(now, DueAt(next_))) return std::nullopt;
  // The first repeat due after `now`: the smallest k with DueAt(k) > now.
  const std::uint64_t sinceFirst = now - pressedAt_ - kDelay;
  next_ = static_cast<std::uint32_t>(((sinceFirst + 1) * kPerSecond + 999) / 1000);
  return held_->button;
}

}  // namespace stackle
