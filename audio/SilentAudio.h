// SPDX-License-Identifier: MIT
// Sound and music on a machine where the sound library could not be loaded.
#pragma once

#include "audio/AudioBackend.h"

namespace stackle {

// No device of either kind: start-up switches both options off and disables their menu items,
// so nothing is ever played; should it be asked anyway, it stays silent.
class SilentAudio final : public AudioBackend,
                          private SoundOutput,
                          private SoundImages,
                          private MediaPlayer,
                          private DeviceCounts {
 public:
  SoundOutput& Sound() override { return *this; }
  AudioSeam Audio() override { return {*this, *this, *this}; }

 private:
  void Play(Effect) override {}
  void Load(Effect, std::vector<std::uint8_t>) override {}
  void ReleaseAll() override {}
  void SetFileName(const std::string&) override {}
  void Open() override {}
  void Play() override {}
  void Close() override {}
  int WaveOutputDevices() override { return 0; }
  int MidiOutputDevices() override { return 0; }
};

}  // namespace stackle
