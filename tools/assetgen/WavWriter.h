// SPDX-License-Identifier: MIT
// Writer of 16-bit mono PCM WAV files, from floating-point samples or from the samples themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/Bytes.h"

namespace assetgen {

// Scales the samples so that the loudest one reaches peak (a fraction of full scale), then encodes
// them as a canonical 44-byte-header RIFF WAVE file, 16-bit signed, one channel.
Bytes encodeWav16(const std::vector<double>& samples, int sampleRate, double peak);
// The same file of samples taken as they are.
Bytes wav16(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate);

}  // namespace assetgen
