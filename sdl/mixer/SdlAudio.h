// SPDX-License-Identifier: MIT
// The program's sound and music on SDL2_mixer: the effects player, the MIDI player and the device
// counts, as one object the main window owns for the whole run.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "game/Seam.h"
#include "mixer/SdlDeviceSleep.h"
#include "mixer/SdlEffects.h"
#include "mixer/SdlMidiPlayer.h"
#include "mixer/SdlPreparation.h"
#include "module/SoundModule.h"
#include "sound/AudioSeam.h"
#include "sound/SoundFont.h"

namespace stackle {

class SdlAudio final : public AudioBackend, public DeviceCounts {
 public:
  // Make it on the user-interface thread, which `ui` reaches: the player's end reports are handed
  // to `midiNotify` there, from the event loop, and the errors only its synthesizer finds to
  // `playerFailed`, so neither may throw. Never fails: without a sound device everything is silent
  // and both counts are 0. The device sleeps once nothing has sounded for `grace`.
  SdlAudio(const UiThread& ui, std::function<void(NotifyValue)> midiNotify, std::string soundFont = FindSoundFont(),
           std::chrono::milliseconds grace = SdlDeviceSleep::kGrace,
           std::function<void(const std::string&)> playerFailed = {});
  // The same on a device whose opening began earlier.
  SdlAudio(const UiThread& ui, std::function<void(NotifyValue)> midiNotify, std::unique_ptr<SdlPreparation> preparation,
           std::chrono::milliseconds grace = SdlDeviceSleep::kGrace,
           std::function<void(const std::string&)> playerFailed = {});

  SoundOutput& Sound() override { return effects_; }
  AudioSeam Audio() override { return {effects_, midi_, *this}; }

  int WaveOutputDevices() override;
  // A MIDI device is the mixer's FluidSynth decoder with a SoundFont to play through.
  int MidiOutputDevices() override;

 private:
  std::unique_ptr<SdlPreparation> preparation_;
  SdlDeviceSleep device_;
  SdlEffects effects_;
  SdlMidiPlayer midi_;
};

}  // namespace stackle
