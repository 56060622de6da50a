// SPDX-License-Identifier: MIT
// Fuzzes the reading of a MIDI file's playing time: damaged files give no length or a length
// that can be counted in frames, never a crash.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sound/MidiLength.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto seconds = stackle::MidiLengthSeconds(std::vector<std::uint8_t>(data, data + size));
  // The player turns the length into a count of frames at the mixer's rate.
  if (seconds && !(std::isfinite(*seconds) && *seconds >= 0 && *seconds * 192000 < 9.2e18)) {
    std::fprintf(stderr, "a length of %g seconds\n", *seconds);
    std::abort();
  }
  return 0;
}
