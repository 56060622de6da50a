// SPDX-License-Identifier: MIT
// Encodes synthesised sounds as 16-bit PCM WAV files, all normalised to one peak level.
#include "tools/assetgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

Bytes encodeWav16(const std::vector<double>& samples, int sampleRate, double peak) {
  double loudest = 0;
  for (double s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0) throw std::invalid_argument("a silent sound cannot be normalised");
  const double gain = peak * 32767.0 / loudest;

  const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
  Bytes out;
  out.reserve(44 + dataBytes);
  putText(out, "RIFF");
  putLE(out, 36 + dataBytes, 4);
  putText(out, "WAVE");
  putText(out, "fmt ");
  putLE(out, 16, 4);
  putLE(out, 1, 2);  // PCM
  putLE(out, 1, 2);  // mono
  putLE(out, std::uint32_t(sampleRate), 4);
  putLE(out, std::uint32_t(sampleRate) * 2, 4);  // bytes per second
  putLE(out, 2, 2);                              // block align
  putLE(out, 16, 2);                             // bits per sample
  putText(out, "data");
  putLE(out, dataBytes, 4);
  for (double s : samples) {
    const long v = std::lround(std::clamp(s * gain, -32767.0, 32767.0));
    putLE(out, std::uint32_t(std::int16_t(v)) & 0xFFFFu, 2);
  }
  return out;
}

}  // namespace assetgen
