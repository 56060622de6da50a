// SPDX-License-Identifier: MIT
// The program's sound and music as the main window holds them for the run, and their preparation,
// which begins before the main window exists.
#pragma once

#include <functional>
#include <memory>
#include <string>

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
};

class AudioStart {
 public:
  virtual ~AudioStart() = default;
  // Waits for the sound library, not for the device. Make it on the user-interface thread: the
  // player's end reports are handed to `midiNotify` there, from the event loop, and the errors
  // only its synthesizer finds, after the open, to `playerFailed`; neither may throw. Called once.
  virtual std::unique_ptr<AudioBackend> Backend(std::function<void(NotifyValue)> midiNotify,
                                                std::function<void(const std::string&)> playerFailed) = 0;
};

}  // namespace stackle
