// SPDX-License-Identifier: MIT
// The program's sound and music as the main window holds them for the run, and their preparation,
// which begins before the main window exists.
#pragma once

#include <functional>
#include <memory>

#include "audio/AudioSeam.h"
#include "game/Seam.h"

namespace stackle {

// The General MIDI SoundFont the setup script installs.
inline constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // The effects player the game's seam plays through.
  virtual SoundOutput& Sound() = 0;
  virtual AudioSeam Audio() = 0;
  // Once start-up is over, music it loaded ahead and did not play is freed.
  virtual void DropStartupMusic() = 0;
};

class AudioStart {
 public:
  virtual ~AudioStart() = default;
  // Waits for whatever the preparation has left to do. Make it on the user-interface thread: the
  // player's end reports are handed to `midiNotify` there, from the event loop, so it must not
  // throw. Called once.
  virtual std::unique_ptr<AudioBackend> Backend(std::function<void(NotifyValue)> midiNotify) = 0;
};

}  // namespace stackle
