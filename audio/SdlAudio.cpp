// SPDX-License-Identifier: MIT
// The program's sound and music on SDL2_mixer.
#include "audio/SdlAudio.h"

#include <filesystem>
#include <utility>

namespace stackle {

SdlAudio::SdlAudio(std::function<void(NotifyValue)> midiNotify, std::string soundFont,
                   std::chrono::milliseconds grace)
    : SdlAudio(std::move(midiNotify), std::make_unique<SdlAudioStart>(std::move(soundFont)), grace) {}

SdlAudio::SdlAudio(std::function<void(NotifyValue)> midiNotify, std::unique_ptr<SdlAudioStart> start,
                   std::chrono::milliseconds grace)
    : start_(std::move(start)),
      device_(*start_, grace),
      effects_(device_),
      midi_(*start_, device_, std::move(midiNotify)) {}

// Both counts are what the first open found, whether the device sleeps now or not.
int SdlAudio::WaveOutputDevices() { return start_->Mixer().OutputDevices(); }

int SdlAudio::MidiOutputDevices() {
  std::error_code error;
  const bool soundFont = std::filesystem::is_regular_file(start_->SoundFont(), error);
  return start_->Mixer().HasMidiDecoder() && soundFont ? 1 : 0;
}

}  // namespace stackle
