// SPDX-License-Identifier: MIT
// Sound and music from the sound library beside the program, loaded on a thread of its own.
#include "audio/SoundLibraryStart.h"

#include <dlfcn.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <utility>

#include "audio/SdlAudioModule.h"
#include "audio/SilentAudio.h"
#include "game/SystemSources.h"

namespace stackle {

SoundLibraryStart::SoundLibraryStart(std::string soundFont)
    : soundFont_(std::move(soundFont)), thread_([this] { Load(); }) {}

SoundLibraryStart::~SoundLibraryStart() {
  if (thread_.joinable()) thread_.join();
}

void SoundLibraryStart::Load() {
  // Its own scope: the library's symbols, and SDL's, stay out of the program's lookups. It is never
  // unloaded, as SDL's threads and the mixer's hooks live until the program ends.
  const std::string path = std::filesystem::path(RunningProgramFile()).replace_filename("libstackle-sound.so");
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    error_ = dlerror();
    return;
  }
  auto* start = reinterpret_cast<StartSoundFunction*>(dlsym(library, kStartSoundSymbol));
  if (start == nullptr) {
    error_ = dlerror();
    return;
  }
  try {
    loaded_.reset(start(soundFont_.c_str()));
  } catch (const std::exception& e) {
    error_ = e.what();
  }
}

std::unique_ptr<AudioBackend> SoundLibraryStart::Backend(std::function<void(NotifyValue)> midiNotify,
                                                        std::function<void(const std::string&)> playerFailed) {
  // Joining is what hands the back end over: everything the thread did is seen from here on.
  if (thread_.joinable()) thread_.join();
  if (loaded_) return loaded_->Backend(std::move(midiNotify), std::move(playerFailed));
  // The player learns of it from the disabled Sound and Music items; whoever installed the
  // program learns why here.
  std::fprintf(stderr, "Stackle: no sound: %s\n", error_.c_str());
  return std::make_unique<SilentAudio>();
}

}  // namespace stackle
