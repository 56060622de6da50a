// SPDX-License-Identifier: MIT
// The sound effects on the mixer: decoded from their images in memory, played on one channel.
#pragma once

#include <SDL_mixer.h>

#include <array>

#include "game/Seam.h"
#include "mixer/SdlDeviceSleep.h"
#include "sound/AudioSeam.h"

namespace stackle {

class SdlEffects final : public SoundOutput, public SoundImages {
 public:
  // The mixer is waited for when an effect is loaded, never when one is played.
  explicit SdlEffects(SdlDeviceSleep& device) : device_(device) {}
  ~SdlEffects() override;
  SdlEffects(const SdlEffects&) = delete;
  SdlEffects& operator=(const SdlEffects&) = delete;

  void Play(Effect effect) override;
  void Load(Effect effect, std::vector<std::uint8_t> image) override;
  void ReleaseAll() override;

 private:
  SdlDeviceSleep& device_;
  // Decoded to the device's format when loaded, so playing converts and reads nothing.
  std::array<Mix_Chunk*, 4> chunks_{};
};

}  // namespace stackle
