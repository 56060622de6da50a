// SPDX-License-Identifier: MIT
// The user-interface thread as the sound module borrows it.
#include "mainwindow/QtUiThread.h"

#include <QCoreApplication>
#include <memory>
#include <utility>

#include "mainwindow/QtTimerClock.h"

namespace stackle {

void PostToUiThread(std::function<void()> task) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

UiThread QtUiThread() {
  return {PostToUiThread, [](std::function<void()> tick) -> std::unique_ptr<TimerClock> {
            // The module's timers are graces of seconds, such as the sound device's sleep after
            // the last effect: Qt's default, coarse, lets them wake the program with its other
            // timers.
            auto clock = std::make_unique<QtTimerClock>(Qt::CoarseTimer);
            clock->OnTick(std::move(tick));
            return clock;
          }};
}

}  // namespace stackle
