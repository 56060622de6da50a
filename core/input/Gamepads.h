// SPDX-License-Identifier: MIT
// What a game controller does, as the controller library reports it, and the source of it.
#pragma once

#include <cstdint>
#include <vector>

namespace stackle {

// The controls the game uses; a controller's other buttons and axes are never reported.
enum class PadButton : std::uint8_t { DpadUp, DpadDown, DpadLeft, DpadRight, A, B, X, Y, Start, Back };
enum class PadAxis : std::uint8_t { LeftX, LeftY };

struct PadEvent {
  enum class Kind : std::uint8_t { Button, Axis, Removed };
  Kind kind = Kind::Button;
  // Which controller: the same number from its connection to its removal.
  std::int32_t pad = 0;
  PadButton button = PadButton::A;
  bool down = false;
  PadAxis axis = PadAxis::LeftX;
  // From -32768 to 32767; negative is left and up.
  std::int16_t value = 0;
};

class Gamepads {
 public:
  virtual ~Gamepads() = default;
  // Readable whenever the controllers may have something new to report: a button, an axis, a
  // controller connected or removed. Waiting on it costs nothing while nobody touches anything.
  virtual int WakeDescriptor() const = 0;
  // What the controllers did since the last call, in order. Connected controllers are opened
  // here, the ones present at the start included.
  virtual std::vector<PadEvent> Take() = 0;
};

}  // namespace stackle
