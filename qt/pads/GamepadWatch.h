// SPDX-License-Identifier: MIT
// The event loop's wait on the game controllers, and the timer of a held direction's repeat.
#pragma once

#include <memory>

#include <QSocketNotifier>
#include <QTimer>

#include "input/GamepadControl.h"
#include "input/Gamepads.h"
#include "system/SystemSources.h"

namespace stackle {

// Nothing runs while no controller reports anything: the event loop waits on the controllers'
// descriptor beside the display's, and the repeat's timer runs only while a direction is held.
class GamepadWatch final {
 public:
  GamepadWatch(std::unique_ptr<Gamepads> pads, PadWindows& windows);

  // Carries out what the controllers reported: whenever their descriptor is readable, and once
  // at the start for the controllers already connected.
  void ReadControllers();

 private:
  void Repeat();
  void ArmRepeat();

  std::unique_ptr<Gamepads> pads_;
  GamepadControl control_;
  SteadyTickCounter clock_;
  QSocketNotifier wake_;
  QTimer repeat_;
};

}  // namespace stackle
