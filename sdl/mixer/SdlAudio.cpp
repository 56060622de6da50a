// SPDX-License-Identifier: MIT
// The program's sound and music on SDL2_mixer.
#include "mixer/SdlAudio.h"

#include <filesystem>
#include <utility>

namespace stackle {

SdlAudio::SdlAudio(const UiThread& ui, std::function<void(NotifyValue)> midiNotify, std::string soundFont,
                   std::chrono::milliseconds grace, std::function<void(const std::string&)> playerFailed)
    : SdlAudio(ui, std::move(midiNotify), std::make_unique<SdlPreparation>(std::move(soundFont)), grace,
               std::move(playerFailed)) {}

SdlAudio::SdlAudio(const UiThread& ui, std::function<void(NotifyValue)> midiNotify,
                   std::unique_ptr<SdlPreparation> preparation, std::chrono::milliseconds grace,
                   std::function<void(const std::string&)> playerFailed)
    : preparation_(std::move(preparation)),
      device_(*preparation_, ui, grace),
      effects_(device_),
      midi_(device_, ui.post, std::move(midiNotify), std::move(playerFailed)) {}

// Both counts are what the first open found, whether the device sleeps now or not.
int SdlAudio::WaveOutputDevices() { return preparation_->Mixer().OutputDevices(); }

int SdlAudio::MidiOutputDevices() {
  std::error_code error;
  const bool soundFont = std::filesystem::is_regular_file(preparation_->SoundFont(), error);
  return preparation_->Mixer().HasMidiDecoder() && soundFont ? 1 : 0;
}

}  // namespace stackle
