// SPDX-License-Identifier: MIT
// The limiter of the mixed output: sound under its threshold comes out raised and unchanged, a
// louder sum never reaches full scale, and the gain comes back once the loud part has passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "sound/PeakLimiter.h"

namespace stackle::test {
namespace {

constexpr int kRate = 22050;
constexpr int kMakeUp = 2;

using Samples = std::vector<std::int16_t>;

// `seconds` of a sine on every channel, as the mixer hands it over: already at half.
Samples Sine(double seconds, int amplitude, double hz, int channels = 2) {
  Samples out;
  for (int f = 0; f < static_cast<int>(seconds * kRate); ++f) {
    const auto s = static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * f / kRate)));
    out.insert(out.end(), static_cast<std::size_t>(channels), s);
  }
  return out;
}

Samples operator+(Samples a, const Samples& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Through a new limiter, in blocks of `block` frames.
Samples Limit(Samples samples, int channels = 2, std::size_t block = 256) {
  PeakLimiter limiter(kRate, channels, kMakeUp);
  const std::size_t width = static_cast<std::size_t>(channels);
  for (std::size_t at = 0; at < samples.size(); at += block * width) {
    limiter.Process(samples.data() + at, std::min(block, (samples.size() - at) / width));
  }
  return samples;
}

int Delay(int channels = 2) { return PeakLimiter(kRate, channels, kMakeUp).Delay(); }

// Where the output has caught up with the input, from `from` on: how far it strays from the input
// raised by the make-up gain.
int LargestChange(const Samples& in, const Samples& out, int channels, std::size_t from) {
  const std::size_t lag = static_cast<std::size_t>(Delay(channels) * channels);
  int largest = 0;
  for (std::size_t i = std::max(from, lag); i < out.size(); ++i)
    largest = std::max(largest, std::abs(out[i] - kMakeUp * in[i - lag]));
  return largest;
}

struct Unlimited {
  const char* name;
  Samples in;
  int channels;
  std::size_t checkedFrom;  // in samples
};

void PrintTo(const Unlimited& c, std::ostream* out) { *out << c.name; }

class UnderTheThreshold : public ::testing::TestWithParam<Unlimited> {};

TEST_P(UnderTheThreshold, ComesOutRaisedAndOtherwiseUnchanged) {
  const Unlimited& c = GetParam();
  const Samples out = Limit(c.in, c.channels);
  EXPECT_EQ(LargestChange(c.in, out, c.channels, c.checkedFrom), 0);
  // The first frames are the look-ahead's silence.
  for (int i = 0; i < Delay(c.channels) * c.channels; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], 0);
}

const int kAtThreshold = PeakLimiter::kThreshold / kMakeUp;

INSTANTIATE_TEST_SUITE_P(Limiter, UnderTheThreshold,
                         ::testing::Values(
                             // An effect alone, at 0.8 of full scale once raised.
                             Unlimited{"QuietStereoSine", Sine(0.5, 13107, 441), 2, 0},
                             Unlimited{"MonoSineRaisedToTheThreshold", Sine(0.5, kAtThreshold, 300, 1), 1, 0},
                             Unlimited{"SixChannels", Sine(0.2, 9000, 1000, 6), 6, 0},
                             // A second of quiet after a loud burst: the gain has come all the way
                             // back.
                             Unlimited{"QuietAfterALoudBurstReleased", Sine(0.1, 30000, 441) + Sine(1.0, 13107, 441), 2,
                                       static_cast<std::size_t>(0.4 * kRate * 2)}),
                         [](const auto& param) { return param.param.name; });

// An effect over a loud note of the music, summed at half: raised, it would reach 1.65 of full
// scale.
Samples LoudSum() {
  Samples sum = Sine(0.3, 13107, 441);
  const Samples music = Sine(0.3, 13834, 110);
  for (std::size_t i = 0; i < sum.size(); ++i) sum[i] = static_cast<std::int16_t>(sum[i] + music[i]);
  return Sine(0.1, 6000, 110) + sum + Sine(0.5, 6000, 110);
}

TEST(Limiter, ALoudSumNeverReachesTheThresholdAndKeepsItsShape) {
  for (const Samples& in : {LoudSum(), Samples(kRate * 2, 32767), Samples(kRate * 2, -32768), Sine(0.3, 32767, 5000)}) {
    const Samples out = Limit(in);
    const auto loudest =
        std::max_element(out.begin(), out.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
    EXPECT_LE(std::abs(*loudest), PeakLimiter::kThreshold);
    EXPECT_GT(std::abs(*loudest), PeakLimiter::kThreshold * 9 / 10) << "the limiter turned down more than it must";
  }
  // No sample is cut off flat: each comes out at a gain that moves slowly, so the waveform is the
  // input's, turned down. Clipping the raised sum to the threshold would move samples by up to
  // 23000.
  const Samples in = LoudSum();
  const Samples out = Limit(in);
  const std::size_t lag = static_cast<std::size_t>(Delay() * 2);
  double previousGain = 1;
  for (std::size_t i = lag; i < out.size(); i += 2) {
    const int raised = kMakeUp * in[i - lag];
    if (std::abs(raised) < 4000) continue;  // too near a zero crossing to tell the gain
    const double gain = static_cast<double>(out[i]) / raised;
    ASSERT_LE(gain, 1.0 + 1.0 / 4000) << "at sample " << i;
    // The gain falls within the look-ahead's ramp and rises slower still.
    ASSERT_NEAR(gain, previousGain, 0.1) << "a step in the gain at sample " << i;
    previousGain = gain;
  }
}

TEST(Limiter, TheGainComesBackOverTheRelease) {
  const Samples in = Sine(0.2, 30000, 441) + Sine(1.0, 13107, 441);
  const Samples out = Limit(in);
  auto peakBetween = [&](double from, double to) {
    int peak = 0;
    for (auto i = static_cast<std::size_t>(from * kRate) * 2; i < static_cast<std::size_t>(to * kRate) * 2; ++i)
      peak = std::max(peak, std::abs(static_cast<int>(out[i])));
    return peak;
  };
  const int quiet = peakBetween(0.6, 1.2);
  const Samples alone = Limit(Sine(1.0, 13107, 441));
  EXPECT_EQ(quiet, *std::max_element(alone.begin(), alone.end()));
  // Right after the burst the gain is still down; over tens of milliseconds it comes back.
  EXPECT_LT(peakBetween(0.205, 0.215), quiet * 7 / 10);
  EXPECT_GT(peakBetween(0.30, 0.32), quiet * 9 / 10);
}

// The mixer's buffers are of its own size; the limiter's state runs on from one to the next.
TEST(Limiter, BlocksOfAnySizeGiveTheSameOutput) {
  const Samples in = LoudSum();
  const Samples whole = Limit(in, 2, in.size());
  for (std::size_t block : {1u, 7u, 256u}) EXPECT_EQ(Limit(in, 2, block), whole) << "blocks of " << block;
}

}  // namespace
}  // namespace stackle::test
