// SPDX-License-Identifier: MIT
// Writer of 16-bit mono PCM WAV files from floating-point samples.
#pragma once

#include <vector>

#include "tools/assetgen/Bytes.h"

namespace assetgen {

// Scales the samples so that the loudest one reaches peak (a fraction of full scale), then encodes
// them as a canonical 44-byte-header RIFF WAVE file, 16-bit signed, one channel.
Bytes encodeWav16(const std::vector<double>& samples, int sampleRate, double peak);

}  // namespace assetgen
