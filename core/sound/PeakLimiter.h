// SPDX-License-Identifier: MIT
// The peak limiter of the mixed output: a make-up gain that never takes a sample past a threshold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stackle {

// The mixer adds its sources at a fraction of their volume so that their sum cannot saturate
// inside it; this brings each sample back up by `makeUp` and, where the sum would then pass
// kThreshold, turns down one gain shared by all channels of a frame, so that stereo keeps its
// image. The gain falls ahead of a peak (the output lags the input by the look-ahead) and comes
// back smoothly after it, so that the limiting is heard as a short dip in loudness, not as
// clipping or clicks. Where no frame within the look-ahead and the release before it passes the
// threshold, the output is exactly the input times `makeUp`.
//
// Samples are interleaved 16-bit integers in the machine's byte order; the state runs on from one
// block to the next, so that blocks may be of any size.
class PeakLimiter {
 public:
  // -0.5 dB below full scale, leaving room for the sound server's resampling.
  static constexpr int kThreshold = 30934;
  static constexpr double kLookAheadSeconds = 0.0015;
  // The time constant of the gain's return once the loud part has passed: back from -6 dB in
  // 0.16 s, from -1 dB in 0.1 s.
  static constexpr double kReleaseSeconds = 0.04;

  PeakLimiter(int frequency, int channels, int makeUp);

  // The frames the output lags behind the input.
  int Delay() const { return lookAhead_; }
  int Channels() const { return channels_; }
  // `frames` frames of `samples` in place.
  void Process(std::int16_t* samples, std::size_t frames);

 private:
  // The smallest gain any of the last lookAhead_ + 1 frames asks for.
  double HeldGain() const;

  int channels_;
  int makeUp_;
  int lookAhead_;
  double release_;  // the share of the gain's distance from 1 kept from one frame to the next
  // The input of the last lookAhead_ frames, `delayedAt_` the oldest.
  std::vector<std::int16_t> delayed_;
  std::size_t delayedAt_ = 0;
  // The gain each of the last lookAhead_ + 1 frames asks for, and its released envelope; `at_` is
  // the oldest, whose slot the next frame takes.
  std::vector<double> wanted_;
  std::vector<double> envelope_;
  std::size_t at_ = 0;
  double envelopeSum_;
  double lastEnvelope_ = 1;
  // Frames in a row that asked for no limiting, and whose envelope was at 1.
  std::size_t unlimited_;
  std::size_t atUnity_;
};

}  // namespace stackle
