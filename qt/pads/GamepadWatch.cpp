// SPDX-License-Identifier: MIT
// The event loop's wait on the game controllers, and the timer of a held direction's repeat.
#include "pads/GamepadWatch.h"

#include <algorithm>
#include <utility>

namespace stackle {

GamepadWatch::GamepadWatch(std::unique_ptr<Gamepads> pads, PadWindows& windows)
    : pads_(std::move(pads)), control_(windows), wake_(pads_->WakeDescriptor(), QSocketNotifier::Read) {
  QObject::connect(&wake_, &QSocketNotifier::activated, [this] { ReadControllers(); });
  repeat_.setSingleShot(true);
  // 30 repeats a second: a coarse timer's 5 % would show.
  repeat_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&repeat_, &QTimer::timeout, [this] { Repeat(); });
  ReadControllers();
}

void GamepadWatch::ReadControllers() {
  // Each report becomes a message of its own in the event queue, as each key press is: so a
  // report that waits while the key handler runs for an earlier one is carried out where the
  // handler processes pending messages, as a key press waiting there would be.
  for (const PadEvent& event : pads_->Take()) {
    QMetaObject::invokeMethod(
        &wake_,
        [this, event] {
          control_.Handle({event}, clock_.Ticks());
          ArmRepeat();
        },
        Qt::QueuedConnection);
  }
}

void GamepadWatch::Repeat() {
  control_.Repeat(clock_.Ticks());
  ArmRepeat();
}

void GamepadWatch::ArmRepeat() {
  const auto due = control_.NextRepeat();
  if (!due) {
    repeat_.stop();
    return;
  }
  const auto wait = static_cast<std::int32_t>(*due - clock_.Ticks());
  repeat_.start(std::max(wait, 0));
}

}  // namespace stackle
