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
  std::vector<std::int16_t> scaled;
  scaled.reserve(samples.size());
  for (double s : samples) scaled.push_back(std::int16_t(std::lround(std::clamp(s * gain, -32767.0, 32767.0))));
  return wav16(scaled, std::uint32_t(sampleRate));
}

Bytes wav16(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate) {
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
  putLE(out, sampleRate, 4);
  putLE(out, sampleRate * 2, 4);  // bytes per second
  putLE(out, 2, 2);               // block align
  putLE(out, 16, 2);              // bits per sample
  putText(out, "data");
  putLE(out, dataBytes, 4);
  for (const std::int16_t s : samples) putLE(out, std::uint16_t(s), 2);
  return out;
}

}  // namespace assetgen
