// SPDX-License-Identifier: MIT
// A timer's clock on Qt's event loop.
#pragma once

#include <QTimer>
#include <functional>

#include "game/Timer.h"

namespace stackle {

class QtTimerClock final : public TimerClock {
 public:
  // Gravity runs at intervals down to a few milliseconds: a game's clock is precise, as a coarse
  // one would drift. A coarse one may tick up to 5% early or late, with the loop's other wakes.
  explicit QtTimerClock(Qt::TimerType type = Qt::PreciseTimer);
  // The timer whose ticks this clock delivers.
  void Attach(Timer& timer) {
    OnTick([&timer] { timer.Tick(); });
  }
  // What each tick runs.
  void OnTick(std::function<void()> tick) { tick_ = std::move(tick); }
  void Arm(std::uint32_t intervalMs) override;
  void Disarm() override;

 private:
  QTimer qtimer_;
  std::function<void()> tick_;
};

}  // namespace stackle
