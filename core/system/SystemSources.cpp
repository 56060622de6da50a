// SPDX-License-Identifier: MIT
// The tick counter and the random numbers of a real run, in plain C++.
#include "system/SystemSources.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace stackle {

std::string RunningProgramFile() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

std::uint32_t SteadyTickCounter::Ticks() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void TimeSeededRandom::SeedFromTimeOfDay() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  engine_.seed(
      static_cast<std::mt19937::result_type>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

int TimeSeededRandom::Next(int range) { return std::uniform_int_distribution<int>(0, range - 1)(engine_); }

}  // namespace stackle
