// SPDX-License-Identifier: MIT
// What the SDL player makes ready on a thread of its own from the program's first instant, so that
// the windows are built meanwhile: the mixer opened and the music loaded. Whoever uses them first
// waits for the rest.
#pragma once

#include <optional>
#include <string>
#include <thread>

#include "audio/sdl/SdlMixer.h"
#include "audio/sdl/SdlMusicFile.h"

namespace stackle {

class SdlPreparation {
 public:
  // Starts the thread at once: it opens the mixer, and loads the music from `musicFile` unless
  // that is empty. Loading takes the SoundFont's samples into memory, the longest of it all.
  explicit SdlPreparation(std::string soundFont, std::string musicFile = {});
  // Waits for the thread; frees music that was loaded ahead and never taken.
  ~SdlPreparation();
  SdlPreparation(const SdlPreparation&) = delete;
  SdlPreparation& operator=(const SdlPreparation&) = delete;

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
