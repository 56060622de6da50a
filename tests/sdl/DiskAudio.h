// SPDX-License-Identifier: MIT
// A fixture that sends the mixer's output to a file through SDL's disk driver, and what the tests
// read back from it: where the sound was, and how loud. The test's thread is the user-interface
// thread, whose loop runs while the test runs its events.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "mixer/SdlAudio.h"
#include "mixer/SdlMixer.h"
#include "module/SoundModule.h"
#include "tests/support/MidiFiles.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TaskLoop.h"
#include "tests/support/TempFolder.h"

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

  // What the device was given, one sample a frame (the left channel), at the device's rate. Read
  // it once the audio object is gone and the file is complete.
  std::vector<std::int16_t> Output() const;
  // The rate of the frames of Output(), which is not always the mixer's: SDL 2's disk device
  // writes what the mixer opened with, SDL 3's (behind sdl2-compat) never less than its own 44100
  // Hz, to which SDL converts the mixer's 22050.
  double Rate() const { return rate_; }
  // That many seconds of Output().
  std::int64_t Frames(double seconds) const { return static_cast<std::int64_t>(seconds * rate_); }
  // Sends what the device writes from its next open on to `path`: set in SDL's own copy of the
  // environment, which SDL 3 takes once, at its start, and SDL 2 reads live.
  void UseOutputFile(const std::string& path) { SetForSdl("SDL_DISKAUDIOFILE", path); }
  // Sets `name` both in the process's environment, where the next test finds it as it was, and in
  // SDL's copy.
  void SetForSdl(const std::string& name, const std::string& value);
  // A temporary file of this test's own that is removed at its end.
  std::string TempFile(const std::string& name);
  // The test's thread as the user-interface thread the back end posts to and runs its timers on.
  UiThread Ui() { return loop_.Ui(); }
  // Runs the thread's events for the time given.
  void RunEvents(int milliseconds) { loop_.RunFor(std::chrono::milliseconds(milliseconds)); }
  // Runs the thread's events until the output device of `audio` sleeps (SDL's audio thread has
  // ended), for at most three seconds; whether it did.
  bool AwaitDeviceSleep(SdlAudio& audio);

  TempFolder folder_;

 private:
  ScopedEnvironment environment_;
  double rate_ = SdlMixer::kFrequency;
  int channels_ = 2;
  TaskLoop loop_;  // outlives every back end of the test
};

// 16-bit mono WAV at 22050 Hz, as the game's own sounds are: a sine of the given loudness.
Bytes ToneWav(double seconds, int amplitude, double hz = 441);
// The stretches where |sample| > threshold, gaps shorter than `bridge` frames joined.
std::vector<Sounding> Soundings(const std::vector<std::int16_t>& samples, int threshold, std::int64_t bridge);
// The loudest |sample| of [begin, end).
int Peak(const std::vector<std::int16_t>& samples, std::int64_t begin, std::int64_t end);
// Whether SDL's audio thread runs in this process, which it does while the output device is open.
// The thread takes its name once it runs, up to a few milliseconds after the device opened.
bool DeviceThreadRuns();

}  // namespace stackle::test
