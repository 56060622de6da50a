// SPDX-License-Identifier: MIT
// A repeating timer with the semantics the game relies on.
#include "game/Timer.h"

namespace stackle {

Timer::Timer(TimerClock& clock, std::uint32_t intervalMs) : clock_(clock), interval_(intervalMs) {}

void Timer::Start() {
  if (enabled_) return;
  enabled_ = true;
  Rearm();
}

void Timer::Stop() {
  if (!enabled_) return;
  enabled_ = false;
  clock_.Disarm();
}

void Timer::SetInterval(std::uint32_t intervalMs) {
  if (intervalMs == interval_) return;
  interval_ = intervalMs;
  if (enabled_) Rearm();
}

void Timer::Tick() {
  if (enabled_ && interval_ > 0 && handler_) handler_();
}

void Timer::Rearm() {
  clock_.Disarm();
  if (interval_ > 0) clock_.Arm(interval_);
}

}  // namespace stackle
