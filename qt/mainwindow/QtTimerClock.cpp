// SPDX-License-Identifier: MIT
// A timer's clock on Qt's event loop.
#include "mainwindow/QtTimerClock.h"

namespace stackle {

QtTimerClock::QtTimerClock() {
  // Gravity runs at intervals down to a few milliseconds: a coarse timer would drift.
  qtimer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&qtimer_, &QTimer::timeout, [this] {
    if (timer_ != nullptr) timer_->Tick();
  });
}

void QtTimerClock::Arm(std::uint32_t intervalMs) { qtimer_.start(static_cast<int>(intervalMs)); }

void QtTimerClock::Disarm() { qtimer_.stop(); }

}  // namespace stackle
