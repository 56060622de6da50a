// SPDX-License-Identifier: MIT
// The peak limiter of the mixed output: a make-up gain that never takes a sample past a threshold.
#include "sound/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace stackle {

PeakLimiter::PeakLimiter(int frequency, int channels, int makeUp)
    : channels_(channels),
      makeUp_(makeUp),
      lookAhead_(std::max(1, static_cast<int>(std::lround(frequency * kLookAheadSeconds)))),
      release_(std::exp(-1.0 / (frequency * kReleaseSeconds))),
      delayed_(static_cast<std::size_t>(lookAhead_ * channels), 0),
      wanted_(static_cast<std::size_t>(lookAhead_ + 1), 1.0),
      envelope_(wanted_),
      envelopeSum_(lookAhead_ + 1),
      unlimited_(wanted_.size()),
      atUnity_(wanted_.size()) {}

double PeakLimiter::HeldGain() const {
  if (unlimited_ >= wanted_.size()) return 1;
  return *std::min_element(wanted_.begin(), wanted_.end());
}

// Output frame j is scaled by the mean of the envelope over input frames j .. j + lookAhead_. Each
// of those envelopes is at most the smallest gain asked for over the lookAhead_ + 1 frames before
// it, which include frame j: so the mean is at most what frame j asks for, and the gain reaches
// it in a ramp of lookAhead_ frames instead of a step.
void PeakLimiter::Process(std::int16_t* samples, std::size_t frames) {
  const std::size_t width = static_cast<std::size_t>(channels_);
  const std::size_t window = wanted_.size();
  for (std::size_t f = 0; f < frames; ++f) {
    std::int16_t* frame = samples + f * width;
    int peak = 0;
    for (std::size_t c = 0; c < width; ++c) peak = std::max(peak, std::abs(static_cast<int>(frame[c])));
    const int raised = peak * makeUp_;
    const double wanted = raised > kThreshold ? static_cast<double>(kThreshold) / raised : 1.0;
    unlimited_ = wanted < 1 ? 0 : unlimited_ + 1;
    wanted_[at_] = wanted;

    // The release heads a little past 1, so that the gain reaches 1 itself in a finite time
    // instead of rounding samples 1 short long after.
    constexpr double kReleaseTarget = 1.01;
    const double released = std::min(1.0, kReleaseTarget - (kReleaseTarget - lastEnvelope_) * release_);
    const double envelope = std::min(HeldGain(), released);
    lastEnvelope_ = envelope;
    envelopeSum_ += envelope - envelope_[at_];
    envelope_[at_] = envelope;
    atUnity_ = envelope < 1 ? 0 : atUnity_ + 1;
    // A window all at 1 restarts the sum exactly, so that rounding never builds up in it.
    if (atUnity_ >= window) envelopeSum_ = static_cast<double>(window);
    const double gain = atUnity_ >= window ? 1.0 : std::min(1.0, envelopeSum_ / static_cast<double>(window));

    // The oldest input frame leaves the delay line as this one enters it.
    std::int16_t* old = delayed_.data() + delayedAt_ * width;
    for (std::size_t c = 0; c < width; ++c) {
      const int in = old[c];
      old[c] = frame[c];
      const long out = gain == 1.0 ? in * makeUp_ : std::lround(in * makeUp_ * gain);
      frame[c] = static_cast<std::int16_t>(std::clamp<long>(out, -kThreshold, kThreshold));
    }
    delayedAt_ = (delayedAt_ + 1) % static_cast<std::size_t>(lookAhead_);
    at_ = (at_ + 1) % window;
  }
}

}  // namespace stackle
