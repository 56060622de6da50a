// SPDX-License-Identifier: MIT
// Which key, or which menu shortcut, each controller button stands for.
#include "input/PadKeys.h"

#include "game/Keyboard.h"

namespace stackle {
namespace {

// The item is only a filler: GamepadControl::Press reads `key` or `item` according to `kind`, so a
// key command never starts a new game.
constexpr PadCommand KeyCommand(std::uint16_t key) { return {PadCommand::Kind::Key, key, MenuItem::NewGame1}; }
constexpr PadCommand Shortcut(MenuItem item) { return {PadCommand::Kind::Shortcut, 0, item}; }

}  // namespace

PadCommand CommandOf(PadButton button) {
  switch (button) {
    case PadButton::DpadUp: return KeyCommand(KeyUp);
    case PadButton::DpadDown: return KeyCommand(KeyDown);
    case PadButton::DpadLeft: return KeyCommand(KeyLeft);
    case PadButton::DpadRight: return KeyCommand(KeyRight);
    case PadButton::A: return KeyCommand(KeyUp);
    case PadButton::B: return KeyCommand(KeySpace);
    case PadButton::X: return KeyCommand(KeyEnter);
    case PadButton::Y: return KeyCommand(KeyC);
    case PadButton::Start: return Shortcut(MenuItem::Pause1);
    case PadButton::Back: return Shortcut(MenuItem::NewGame1);
  }
  // Each enumerator returns above, so only a value outside the enum gets here; it becomes a key
  // command with key 0.
  return KeyCommand(0);
}

// The stick reports its directions as these same Dpad values, so it repeats too. A also gives
// KeyUp, but one press sends it once however long it is held.
bool Repeats(PadButton button) {
  return button == PadButton::DpadUp || button == PadButton::DpadDown || button == PadButton::DpadLeft ||
         button == PadButton::DpadRight;
}

bool PressesDefaultButton(PadButton button) { return button == PadButton::A || button == PadButton::Start; }

}  // namespace stackle
