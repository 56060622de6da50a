// SPDX-License-Identifier: MIT
// The sound device, opened on a thread of its own so that the windows are built meanwhile; whoever
// uses it first waits for the rest.
#pragma once

#include <optional>
#include <string>
#include <thread>

#include "mixer/SdlMixer.h"

namespace stackle {

class SdlPreparation {
 public:
  // Starts the thread at once: it opens the mixer and gives it `soundFont` for its MIDI decoder.
  explicit SdlPreparation(std::string soundFont);
  // Waits for the thread.
  ~SdlPreparation();
  SdlPreparation(const SdlPreparation&) = delete;
  SdlPreparation& operator=(const SdlPreparation&) = delete;

  const std::string& SoundFont() const { return soundFont_; }
  // Waits for the thread the first time. SDL's mixer takes calls from one thread at a time: from
  // then on it belongs to the thread that asked, the user-interface thread, but for the MIDI
  // player's loading of its music.
  SdlMixer& Mixer();

 private:
  void Prepare();

  std::string soundFont_;
  std::optional<SdlMixer> mixer_;
  std::thread thread_;  // last: it starts once everything it fills in exists
};

}  // namespace stackle
