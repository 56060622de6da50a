// SPDX-License-Identifier: MIT
// What the SDL player makes ready on a thread of its own from the program's first instant: the
// mixer opened and the music loaded.
#include "audio/sdl/SdlPreparation.h"

#include <malloc.h>

#include <utility>

namespace stackle {

SdlPreparation::SdlPreparation(std::string soundFont, std::string musicFile)
    : soundFont_(std::move(soundFont)), musicFile_(std::move(musicFile)), thread_([this] { Prepare(); }) {}

SdlPreparation::~SdlPreparation() {
  Mixer();
  DropMusic();
}

void SdlPreparation::Prepare() {
  mixer_.emplace();
  if (musicFile_.empty()) return;
  music_ = LoadMusic(*mixer_, soundFont_, musicFile_);
  // Reading the SoundFont frees its parsed chunks into this thread's own malloc arena, which
  // nothing reuses once the thread is done: those pages go back to the system.
  malloc_trim(0);
}

SdlMixer& SdlPreparation::Mixer() {
  // Joining is what hands the mixer over: everything the thread did is seen from here on.
  if (thread_.joinable()) thread_.join();
  return *mixer_;
}

std::optional<LoadedMusic> SdlPreparation::TakeMusic(const std::string& path) {
  Mixer();
  if (!music_ || path != musicFile_) return std::nullopt;
  return std::exchange(music_, std::nullopt);
}

void SdlPreparation::DropMusic() {
  Mixer();
  if (music_ && music_->music != nullptr) Mix_FreeMusic(music_->music);
  music_.reset();
}

}  // namespace stackle
