// SPDX-License-Identifier: MIT
// A game controller as a second keyboard: its buttons become the keys and shortcuts they stand
// for, and reach the window that takes them.
#include "input/GamepadControl.h"

#include "input/PadKeys.h"

namespace stackle {

void GamepadControl::Handle(const std::vector<PadEvent>& events, std::uint32_t now) {
  for (const PadEvent& event : events) Carry(event, now);
}

void GamepadControl::Repeat(std::uint32_t now) {
  if (const auto button = repeat_.Take(now)) Press(*button);
}

void GamepadControl::Carry(const PadEvent& event, std::uint32_t now) {
  switch (event.kind) {
    case PadEvent::Kind::Button: Button({event.pad, false, event.button}, event.down, now); break;
    case PadEvent::Kind::Axis: {
      const auto changes = sticks_[event.pad].Move(event.axis, event.value);
      if (changes.released) Button({event.pad, true, changes.released->button}, false, now);
      if (changes.pressed) Button({event.pad, true, changes.pressed->button}, true, now);
      break;
    }
    case PadEvent::Kind::Removed:
      // Whatever it held is let go; nothing else happens.
      repeat_.Removed(event.pad);
      sticks_.erase(event.pad);
      break;
  }
}

void GamepadControl::Button(HeldInput input, bool down, std::uint32_t now) {
  if (!down) {
    repeat_.Released(input);
    return;
  }
  if (Repeats(input.button)) repeat_.Pressed(input, now);
  Press(input.button);
}

void GamepadControl::Press(PadButton button) {
  switch (windows_.Focus()) {
    case PadFocus::Nothing: break;
    case PadFocus::MainWindow: {
      const PadCommand command = CommandOf(button);
      if (command.kind == PadCommand::Kind::Key) {
        windows_.KeyDown(command.key);
      } else {
        windows_.Shortcut(command.item);
      }
      break;
    }
    case PadFocus::ScoreDialog:
      if (PressesDefaultButton(button)) windows_.PressDefaultButton();
      break;
  }
}

}  // namespace stackle
