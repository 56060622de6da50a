// SPDX-License-Identifier: MIT
// A MIDI file opened on the mixer as the MIDI player opens it.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/sdl/SdlMixer.h"

namespace stackle {

// What opening a MIDI file on the mixer came to: the music and the piece's length in frames of
// the device, or the player's error text.
struct LoadedMusic {
  Mix_Music* music = nullptr;
  std::int64_t frames = 0;
  std::string error;
  // The file's bytes, which the mixer reads the music from: they go only after the music is freed.
  std::vector<std::uint8_t> bytes;
};

// Loads `path` through `soundFont`, on the thread that owns the mixer.
LoadedMusic LoadMusic(const SdlMixer& mixer, const std::string& soundFont, const std::string& path);

}  // namespace stackle
