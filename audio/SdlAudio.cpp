// SPDX-License-Identifier: MIT
// The program's sound and music on SDL2_mixer.
#include "audio/SdlAudio.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <utility>

namespace stackle {

SdlAudio::SdlAudio(std::function<void(NotifyValue)> midiNotify, std::string soundFont)
    : SdlAudio(std::move(midiNotify), std::make_unique<SdlAudioStart>(std::move(soundFont))) {}

SdlAudio::SdlAudio(std::function<void(NotifyValue)> midiNotify, std::unique_ptr<SdlAudioStart> start)
    : start_(std::move(start)), effects_(*start_), midi_(*start_, std::move(midiNotify)) {}

int SdlAudio::WaveOutputDevices() { return start_->Mixer().OutputDevices(); }

int SdlAudio::MidiOutputDevices() {
  std::error_code error;
  const bool soundFont = std::filesystem::is_regular_file(start_->SoundFont(), error);
  return start_->Mixer().IsOpen() && Mix_HasMusicDecoder("FLUIDSYNTH") && soundFont ? 1 : 0;
}

}  // namespace stackle
