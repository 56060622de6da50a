// SPDX-License-Identifier: MIT
// The four sound effects: 16-bit mono PCM, their lengths, one peak level, and no clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/assets/Readers.h"

namespace assettest {
namespace {

struct Effect {
  const char* file;
  double minSeconds, maxSeconds;
};
const Effect kEffects[] = {
    {"lines.wav", 0.3, 1.0},    // a short chime
    {"stackle.wav", 1.7, 2.3},  // the theme jingle, about two seconds
    {"level.wav", 0.5, 1.5},    // the rising flourish
    {"drop.wav", 0.1, 0.4},     // a short thud
};

int peakOf(const Wav& w) {
  int peak = 0;
  for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

TEST(AssetSounds, EachEffectIs16BitMonoPcmOfItsIntendedLength) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.file);
    const Wav w = parseWav(readFile(assetPath(e.file)));
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bitsPerSample, 16);
    EXPECT_TRUE(w.sampleRate == 22050 || w.sampleRate == 44100) << w.sampleRate;
    EXPECT_EQ(w.blockAlign, 2);
    EXPECT_EQ(w.byteRate, w.sampleRate * 2);
    EXPECT_GE(w.seconds(), e.minSeconds);
    EXPECT_LE(w.seconds(), e.maxSeconds);
  }
}

TEST(AssetSounds, AllEffectsPeakAtTheSameLevelWithin1dB) {
  int loudest = 0, quietest = 1 << 16;
  for (const Effect& e : kEffects) {
    const int peak = peakOf(parseWav(readFile(assetPath(e.file))));
    loudest = std::max(loudest, peak);
    quietest = std::min(quietest, peak);
  }
  ASSERT_GT(quietest, 8000) << "an effect is close to silent";
  EXPECT_LE(20 * std::log10(double(loudest) / quietest), 1.0);
}

// Starting or stopping at a high sample value is heard as a click: each effect rises from and
// falls back to silence, its first and last millisecond staying well below its peak.
TEST(AssetSounds, EffectsStartAndEndAtSilenceWithoutClicks) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.file);
    const Wav w = parseWav(readFile(assetPath(e.file)));
    ASSERT_GT(w.samples.size(), 1000u);
    EXPECT_LE(std::abs(int(w.samples.front())), 64);
    EXPECT_LE(std::abs(int(w.samples.back())), 64);
    const std::size_t edge = w.sampleRate / 1000;
    const int peak = peakOf(w);
    for (std::size_t i = 0; i < edge; ++i) {
      ASSERT_LT(std::abs(int(w.samples[i])), peak / 2) << "sample " << i;
      ASSERT_LT(std::abs(int(w.samples[w.samples.size() - 1 - i])), peak / 2) << "sample " << i << " from the end";
    }
  }
}

}  // namespace
}  // namespace assettest
