// SPDX-License-Identifier: MIT
// The loader of the sound module beside the program, which it loads on a thread of its own.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "module/SoundModule.h"

namespace stackle {

class LateAudio;

// SDL, its mixer and the synthesizer behind it bring some forty libraries; linked into the program
// they would be loaded, and every symbol looked up across them, before the first window. Loaded
// here instead, they arrive beside the windows, or after the main window's first paint. A module
// that cannot be loaded leaves the program without sound devices, as on a machine without a sound
// card, and so does one that misbehaves: the program checks each module file it has not seen
// before in a process of its own (ModuleCheck), and gives a module's load and first calls a time
// after which the start goes on without it.
class SoundModuleLoader final : public PendingAudio {
 public:
  // Starts the thread at once: it loads the module from the program folder and starts the
  // module's own preparation, the opening of the device. The back end waits for the module.
  explicit SoundModuleLoader(std::string soundFont);
  // Starts the thread at once, but it loads only the device module, SDL alone, for the device
  // checks. The back end answers them from that, and keeps what is asked of it until LoadPlayer's
  // module is there. Each module file is checked first by `checker`, the program file, unless it
  // passed its check before (CheckedModules).
  SoundModuleLoader(std::string soundFont, UiPoster onUiThread, std::string checker);
  ~SoundModuleLoader() override;
  SoundModuleLoader(const SoundModuleLoader&) = delete;
  SoundModuleLoader& operator=(const SoundModuleLoader&) = delete;

  std::unique_ptr<AudioBackend> Backend(UiThread ui, std::function<void(NotifyValue)> midiNotify,
                                        std::function<void(const std::string&)> playerFailed) override;
  // With a poster, once the back end is made: loads the sound module on the thread and opens its
  // device; the back end then gets its player on the user-interface thread, and `then` runs there.
  void LoadPlayer(std::function<void()> then);
  // The game controllers, through the same module's SDL; none without the module. Call on the
  // user-interface thread once the main window exists (with a poster, once the player is there),
  // as the controllers' reports are read there.
  std::unique_ptr<Gamepads> StartGamepads();

 private:
  void CountDevices();
  void Load();
  // A module's path: beside the program, or where its shared install keeps its modules.
  std::string InModuleFolder(const char* file);
  // Whether the module at `path` may be loaded in `role`; `error` says why not.
  bool MayLoad(const std::string& path, const char* role, std::chrono::seconds bound, std::string& error);
  // The module's back end, or none at all when the module could not be loaded.
  std::unique_ptr<AudioBackend> PlayerBackend(UiThread ui, std::function<void(NotifyValue)> midiNotify,
                                              std::function<void(const std::string&)> playerFailed);

  std::string soundFont_;
  UiPoster onUiThread_;
  std::string checker_;
  // Found once, by the thread's first load; every later use comes after a join.
  std::string moduleFolder_;
  std::unique_ptr<PendingAudio> loaded_;
  StartGamepadsFunction* startGamepads_ = nullptr;
  std::string error_;
  int waveDevices_ = 0;
  // The device module's count never came: SDL is stuck in it, and the sound module is not loaded.
  bool devicesHung_ = false;
  LateAudio* late_ = nullptr;
  UiThread ui_;
  std::function<void(NotifyValue)> midiNotify_;
  std::function<void(const std::string&)> playerFailed_;
  std::thread thread_;  // last: it starts once everything it fills in exists
};

}  // namespace stackle
