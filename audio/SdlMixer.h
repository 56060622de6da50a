// SPDX-License-Identifier: MIT
// The SDL audio subsystem and the mixer's output device, opened once for the run.
#pragma once

namespace stackle {

// Opening never fails loudly: without a device the mixer stays closed and everything built on it
// is silent.
class SdlMixer {
 public:
  // The rate of the game's own sounds and of the SoundFont's samples; at 44100 Hz FluidSynth would
  // take twice the CPU for nothing the SoundFont holds. An effect waits at most one buffer before
  // it sounds: 256 frames, 11.6 ms.
  static constexpr int kFrequency = 22050;
  static constexpr int kBufferFrames = 256;
  // The one mixing channel the effects share, so that a new effect cuts the one in progress.
  static constexpr int kEffectChannel = 0;

  SdlMixer();
  ~SdlMixer();
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  bool IsOpen() const { return open_; }
  // SDL's count of audio output devices when the mixer opened, at least 1 then; else 0.
  int OutputDevices() const { return devices_; }
  // As the device was opened, which may differ from what was asked for.
  int Frequency() const { return frequency_; }
  int FrameBytes() const { return frameBytes_; }

 private:
  bool sdl_ = false;
  bool open_ = false;
  int devices_ = 0;
  int frequency_ = 0;
  int frameBytes_ = 0;
};

}  // namespace stackle
