// SPDX-License-Identifier: MIT
// The loader of the sound module beside the program, which it loads on a thread of its own.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "audio/SoundModule.h"

namespace stackle {

// SDL, its mixer and the synthesizer behind it bring some forty libraries; linked into the program
// they would be loaded, and every symbol looked up across them, before the first window. Loaded
// here instead, they arrive beside the windows. A module that cannot be loaded leaves the program
// without sound devices, as on a machine without a sound card.
class SoundModuleLoader final : public PendingAudio {
 public:
  // Starts the thread at once: it loads the module from the program folder and starts the
  // module's own preparation, the opening of the device.
  explicit SoundModuleLoader(std::string soundFont);
  ~SoundModuleLoader() override;
  SoundModuleLoader(const SoundModuleLoader&) = delete;
  SoundModuleLoader& operator=(const SoundModuleLoader&) = delete;

  std::unique_ptr<AudioBackend> Backend(std::function<void(NotifyValue)> midiNotify,
                                        std::function<void(const std::string&)> playerFailed) override;
  // The game controllers, through the same module's SDL; none without the module. Call on the
  // user-interface thread once the main window exists, as the controllers' reports are read there.
  std::unique_ptr<Gamepads> StartGamepads();

 private:
  void Load();

  std::string soundFont_;
  std::unique_ptr<PendingAudio> loaded_;
  StartGamepadsFunction* startGamepads_ = nullptr;
  std::string error_;
  std::thread thread_;  // last: it starts once everything it fills in exists
};

}  // namespace stackle
