// SPDX-License-Identifier: MIT
// A fixture that sends the mixer's output to a file through SDL's disk driver, and what the tests
// read back from it: where the sound was, and how loud.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mixer/SdlAudio.h"
#include "mixer/SdlMixer.h"
#include "tests/support/MidiFiles.h"

namespace stackle::test {

// A stretch of output frames, [begin, end), with its loudest sample.
struct Sounding {
  std::int64_t begin;
  std::int64_t end;
  int peak;
};

class DiskAudio : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What the device was given, one sample a frame (the left channel), at the device's rate. Read
  // it once the audio object is gone and the file is complete.
  std::vector<std::int16_t> Output() const;
  // A temporary file of this test's own that is removed at its end.
  std::string TempFile(const std::string& name);

  std::string folder_;
};

// 16-bit mono WAV at 22050 Hz, as the game's own sounds are: a sine of the given loudness.
Bytes ToneWav(double seconds, int amplitude, double hz = 441);
// The stretches where |sample| > threshold, gaps shorter than `bridge` frames joined.
std::vector<Sounding> Soundings(const std::vector<std::int16_t>& samples, int threshold, std::int64_t bridge);
// Runs the thread's events for the time given.
void RunEvents(int milliseconds);
// Whether SDL's audio thread runs in this process, which it does while the output device is open.
// The thread takes its name once it runs, up to a few milliseconds after the device opened.
bool DeviceThreadRuns();
// Runs the thread's events until the output device of `audio` sleeps (SDL's audio thread has
// ended), for at most three seconds; whether it did.
bool AwaitDeviceSleep(SdlAudio& audio);

inline constexpr double kRate = SdlMixer::kFrequency;  // as the back end opens the device

}  // namespace stackle::test
