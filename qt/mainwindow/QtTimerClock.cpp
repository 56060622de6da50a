// SPDX-License-Identifier: MIT
// A timer's clock on Qt's event loop.
#include "mainwindow/QtTimerClock.h"

#include <utility>

namespace stackle {

QtTimerClock::QtTimerClock(Qt::TimerType type) {
  qtimer_.setTimerType(type);
  QObject::connect(&qtimer_, &QTimer::timeout, [this] {
    if (tick_) tick_();
  });
}

void QtTimerClock::Arm(std::uint32_t intervalMs) { qtimer_.start(static_cast<int>(intervalMs)); }

void QtTimerClock::Disarm() { qtimer_.stop(); }

}  // namespace stackle
