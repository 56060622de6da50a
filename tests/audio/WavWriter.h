// SPDX-License-Identifier: MIT
// WAV images made in the tests and benchmarks, from their samples.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/audio/MidiWriter.h"

namespace stackle::test {

// A complete 16-bit PCM mono WAV file holding `samples` at `rate` frames a second.
Bytes WavImage(const std::vector<std::int16_t>& samples, std::uint32_t rate = 22050);

}  // namespace stackle::test
