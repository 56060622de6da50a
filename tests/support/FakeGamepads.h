// SPDX-License-Identifier: MIT
// A recording stand-in for the game controllers: the test makes up what they report.
#pragma once

#include <cstdint>
#include <vector>

#include "input/Gamepads.h"
#include "system/UniqueFd.h"

namespace stackle::test {

// Reports what the test queued, in order, once. Its descriptor is
// readable while something is queued, as a controller's device file is after a press.
class FakeGamepads final : public Gamepads {
 public:
  FakeGamepads();

  int WakeDescriptor() const override { return wake_.get(); }
  std::vector<PadEvent> Take() override;

  void Button(PadButton button, bool down, std::int32_t pad = 1);

 private:
  UniqueFd wake_;
  std::vector<PadEvent> queued_;
};

}  // namespace stackle::test
