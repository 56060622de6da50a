// SPDX-License-Identifier: MIT
// A timer's clock on Qt's event loop.
#pragma once

#include <QTimer>

#include "game/Timer.h"

namespace stackle {

class QtTimerClock final : public TimerClock {
 public:
  QtTimerClock();
  // The timer whose ticks this clock delivers.
  void Attach(Timer& timer) { timer_ = &timer; }
  void Arm(std::uint32_t intervalMs) override;
  void Disarm() override;

 private:
  QTimer qtimer_;
  Timer* timer_ = nullptr;
};

}  // namespace stackle
