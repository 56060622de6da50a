// SPDX-License-Identifier: MIT
// The game controllers playing the program's windows.
#pragma once

#include <memory>

#include "input/GamepadControl.h"
#include "input/Gamepads.h"
#include "pads/GamepadWatch.h"
#include "program/Program.h"

namespace stackle {

// A press reaches the main window while it is the active window and takes input, and the score
// dialogs while one of them is active; never a window of another program.
class ProgramWindows final : public PadWindows {
 public:
  explicit ProgramWindows(Program& program) : program_(program) {}

  PadFocus Focus() override;
  void KeyDown(std::uint16_t key) override;
  void Shortcut(MenuItem item) override;
  void PressDefaultButton() override;

 private:
  Program& program_;
};

class ProgramPads final {
 public:
  ProgramPads(std::unique_ptr<Gamepads> pads, Program& program)
      : windows_(program), watch_(std::move(pads), windows_) {}

  void ReadControllers() { watch_.ReadControllers(); }

 private:
  ProgramWindows windows_;
  GamepadWatch watch_;
};

}  // namespace stackle
