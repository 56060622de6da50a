// SPDX-License-Identifier: MIT
// The sound device, opened on a thread of its own so that the windows are built meanwhile; whoever
// uses it first waits for the rest.
#include "mixer/SdlPreparation.h"

#include <SDL_mixer.h>

#include <utility>

namespace stackle {

SdlPreparation::SdlPreparation(std::string soundFont)
    : soundFont_(std::move(soundFont)), thread_([this] { Prepare(); }) {}

SdlPreparation::~SdlPreparation() { Mixer(); }

void SdlPreparation::Prepare() {
  mixer_.emplace();
  // The SDL_SOUNDFONTS variable is not read by this mixer: the SoundFont is named here.
  Mix_SetSoundFonts(soundFont_.c_str());
}

SdlMixer& SdlPreparation::Mixer() {
  // Joining is what hands the mixer over: everything the thread did is seen from here on.
  if (thread_.joinable()) thread_.join();
  return *mixer_;
}

}  // namespace stackle
