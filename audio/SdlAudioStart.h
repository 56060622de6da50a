// SPDX-License-Identifier: MIT
// The sound device and the music, made ready on a thread of their own from the program's first
// instant, so that the windows are built meanwhile; whoever uses them first waits for the rest.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/SdlMixer.h"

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

// Loads `path` as the player opens it, on the thread that owns the mixer.
LoadedMusic LoadMusic(const SdlMixer& mixer, const std::string& soundFont, const std::string& path);

class SdlAudioStart {
 public:
  // Starts the thread at once: it opens the mixer, and loads the music from `musicFile` unless
  // that is empty. Loading takes the SoundFont's samples into memory, the longest of it all.
  explicit SdlAudioStart(std::string soundFont, std::string musicFile = {});
  // Waits for the thread; frees music that was loaded ahead and never taken.
  ~SdlAudioStart();
  SdlAudioStart(const SdlAudioStart&) = delete;
  SdlAudioStart& operator=(const SdlAudioStart&) = delete;

  const std::string& SoundFont() const { return soundFont_; }
  // Waits for the thread the first time. SDL's mixer takes calls from one thread at a time: from
  // then on it belongs to the thread that asked, the user-interface thread.
  SdlMixer& Mixer();
  // The music loaded ahead when it came from `path`, once; nothing otherwise.
  std::optional<LoadedMusic> TakeMusic(const std::string& path);
  // Frees music loaded ahead that start-up did not take: a later play reads the file as it is then.
  void DropMusic();

 private:
  void Prepare();

  std::string soundFont_;
  std::string musicFile_;
  std::optional<SdlMixer> mixer_;
  std::optional<LoadedMusic> music_;
  std::thread thread_;  // last: it starts once everything it fills in exists
};

}  // namespace stackle
