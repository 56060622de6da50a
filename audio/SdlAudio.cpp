// SPDX-License-Identifier: MIT
// The program's sound and music on SDL2_mixer.
#include "audio/SdlAudio.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <utility>

namespace stackle {

SdlAudio::SdlAudio(std::function<void(NotifyValue)> midiNotify, std::string soundFont)
    : soundFont_(std::move(soundFont)), effects_(mixer_), midi_(mixer_, soundFont_, std::move(midiNotify)) {}

int SdlAudio::WaveOutputDevices() { return mixer_.OutputDevices(); }

int SdlAudio::MidiOutputDevices() {
  std::error_code error;
  const bool soundFont = std::filesystem::is_regular_file(soundFont_, error);
  return mixer_.IsOpen() && Mix_HasMusicDecoder("FLUIDSYNTH") && soundFont ? 1 : 0;
}

}  // namespace stackle
