// SPDX-License-Identifier: MIT
// The music file as the MIDI player opens it: read and checked at once, then loaded on the mixer's
// FluidSynth decoder, which takes the SoundFont's samples into memory.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace stackle {

// A standard MIDI file read whole, and the piece's length in frames of the device.
struct MusicBytes {
  std::vector<std::uint8_t> bytes;
  std::int64_t frames = 0;
};

// Reads and checks `path` as the player's open does. Raises Error with the player's own text when
// the file cannot be opened or is no standard MIDI file.
MusicBytes ReadMusicFile(const std::string& path, int frequency);

// What loading a tune on the decoder came to: the music, or the mixer's error text.
struct LoadedMusic {
  Mix_Music* music = nullptr;
  std::string error;
};

// Loads `tune` on the decoder, with the SoundFont the mixer was given: the synthesizer's part of
// the open, the long one (the SoundFont's samples), and the only one that finds a damaged
// SoundFont. The music reads from `tune`, which must outlive it. Runs on any one thread.
LoadedMusic LoadMusic(const MusicBytes& tune);

}  // namespace stackle
