// SPDX-License-Identifier: MIT
// Sound and music from the sound library beside the program, loaded on a thread of its own.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "audio/AudioBackend.h"

namespace stackle {

// SDL, its mixer and the synthesizer behind it bring some forty libraries; linked into the program
// they would be loaded, and every symbol looked up across them, before the first window. Loaded
// here instead, they arrive beside the windows. A library that cannot be loaded leaves the program
// without sound devices, as on a machine without a sound card.
class SoundLibraryStart final : public AudioStart {
 public:
  // Starts the thread at once: it loads the library from the program folder and starts the back
  // end's own preparation, the opening of the device.
  explicit SoundLibraryStart(std::string soundFont);
  ~SoundLibraryStart() override;
  SoundLibraryStart(const SoundLibraryStart&) = delete;
  SoundLibraryStart& operator=(const SoundLibraryStart&) = delete;

  std::unique_ptr<AudioBackend> Backend(std::function<void(NotifyValue)> midiNotify,
                                        std::function<void(const std::string&)> playerFailed) override;

 private:
  void Load();

  std::string soundFont_;
  std::unique_ptr<AudioStart> loaded_;
  std::string error_;
  std::thread thread_;  // last: it starts once everything it fills in exists
};

}  // namespace stackle
