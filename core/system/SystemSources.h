// SPDX-License-Identifier: MIT
// The tick counter and the random numbers of a real run, in plain C++.
#pragma once

#include <random>
#include <string>

#include "game/Seam.h"

namespace stackle {

// The full path of the running program file, links resolved; empty if the system cannot say.
std::string RunningProgramFile();

// Milliseconds of the monotonic clock, wrapping at 32 bits.
class SteadyTickCounter final : public TickCounter {
 public:
  std::uint32_t Ticks() override;
};

class TimeSeededRandom final : public RandomSource {
 public:
  void SeedFromTimeOfDay() override;
  int Next(int range) override;

 private:
  std::mt19937 engine_;
};

}  // namespace stackle
