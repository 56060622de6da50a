// SPDX-License-Identifier: MIT
// A game controller as a second keyboard: its buttons become the keys and shortcuts they stand
// for, and reach the window that takes them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "game/Seam.h"
#include "input/Gamepads.h"
#include "input/PadRepeat.h"
#include "input/StickDirections.h"

namespace stackle {

// Which of the program's windows a controller's press would reach now.
enum class PadFocus : std::uint8_t {
  Nothing,      // another program has the focus, or a window that takes no controller
  MainWindow,   // active and taking input
  ScoreDialog,  // the summary or the high scores dialog is the active window
};

class PadWindows {
 public:
  virtual ~PadWindows() = default;
  virtual PadFocus Focus() = 0;
  // The key handler, as for a key press.
  virtual void KeyDown(std::uint16_t key) = 0;
  // The item's shortcut key: carried out only while the item is enabled.
  virtual void Shortcut(MenuItem item) = 0;
  // The default button of the active score dialog.
  virtual void PressDefaultButton() = 0;
};

class GamepadControl {
 public:
  explicit GamepadControl(PadWindows& windows) : windows_(windows) {}

  // Carries out the reports in the order they came. A key press processes pending messages, so
  // this may be called again from inside a key press it made, as a key press can run inside
  // another's: the later report is then carried out there, to its end.
  void Handle(const std::vector<PadEvent>& events, std::uint32_t now);
  // Carries out the held direction's repeat once it is due.
  void Repeat(std::uint32_t now);
  // When a repeat is due next, while a direction is held.
  std::optional<std::uint32_t> NextRepeat() const { return repeat_.Due(); }

 private:
  void Carry(const PadEvent& event, std::uint32_t now);
  void Button(HeldInput input, bool down, std::uint32_t now);
  void Press(PadButton button);

  PadWindows& windows_;
  PadRepeat repeat_;
  std::map<std::int32_t, StickDirections> sticks_;
};

}  // namespace stackle
