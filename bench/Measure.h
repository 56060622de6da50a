// SPDX-License-Identifier: MIT
// The clock and the median that the benchmarks which watch a whole program from outside share.
#pragma once

#include <time.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace stackle::bench {

// Milliseconds on the monotonic clock.
inline double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The median of the values that were measured; a negative value is a run where nothing came, and
// -1 says that nothing came in any run.
inline double Median(std::vector<double> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace stackle::bench
