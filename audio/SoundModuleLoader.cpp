// SPDX-License-Identifier: MIT
// The loader of the sound module beside the program, which it loads on a thread of its own.
#include "audio/SoundModuleLoader.h"

#include <dlfcn.h>

#include <cstdio>
#include <exception>
#include <utility>

#include "audio/ModuleFile.h"
#include "game/ProgramFolders.h"
#include "game/SystemSources.h"

namespace stackle {
namespace {

// Sound and music when the module could not be loaded. No device of either kind: start-up switches
// both options off and disables their menu items, so nothing is ever played; should it be asked
// anyway, it stays silent.
class NoSoundDevices final : public AudioBackend,
                             private SoundOutput,
                             private SoundImages,
                             private MediaPlayer,
                             private DeviceCounts {
 public:
  SoundOutput& Sound() override { return *this; }
  AudioSeam Audio() override { return {*this, *this, *this}; }

 private:
  void Play(Effect) override {}
  void Load(Effect, std::vector<std::uint8_t>) override {}
  void ReleaseAll() override {}
  void SetFileName(const std::string&) override {}
  void Open() override {}
  void Play() override {}
  void Close() override {}
  int WaveOutputDevices() override { return 0; }
  int MidiOutputDevices() override { return 0; }
};

}  // namespace

SoundModuleLoader::SoundModuleLoader(std::string soundFont)
    : soundFont_(std::move(soundFont)), thread_([this] { Load(); }) {}

SoundModuleLoader::~SoundModuleLoader() {
  if (thread_.joinable()) thread_.join();
}

void SoundModuleLoader::Load() {
  // Beside the program, or where its shared install keeps it. Its own scope: the module's symbols,
  // and SDL's, stay out of the program's lookups. It is never unloaded, as SDL's threads and the
  // mixer's hooks live until the program ends.
  const std::string program = RunningProgramFile();
  const std::string path = FoldersOf(program.substr(0, program.rfind('/') + 1)).module + STACKLE_SOUND_MODULE;
  const ModuleFile file(path);
  if (!file.Refusal().empty()) {
    error_ = path + ": " + file.Refusal();
    return;
  }
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    error_ = dlerror();
    return;
  }
  auto* start = reinterpret_cast<StartSoundFunction*>(dlsym(module, kStartSoundSymbol));
  if (start == nullptr) {
    error_ = dlerror();
    return;
  }
  startGamepads_ = reinterpret_cast<StartGamepadsFunction*>(dlsym(module, kStartGamepadsSymbol));
  try {
    loaded_.reset(start(soundFont_.c_str()));
  } catch (const std::exception& e) {
    error_ = e.what();
  }
}

std::unique_ptr<AudioBackend> SoundModuleLoader::Backend(std::function<void(NotifyValue)> midiNotify,
                                                         std::function<void(const std::string&)> playerFailed) {
  // Joining is what hands the back end over: everything the thread did is seen from here on.
  if (thread_.joinable()) thread_.join();
  if (loaded_) return loaded_->Backend(std::move(midiNotify), std::move(playerFailed));
  // The player learns of it from the disabled Sound and Music items; whoever installed the
  // program learns why here.
  std::fprintf(stderr, "Stackle: no sound: %s\n", error_.c_str());
  return std::make_unique<NoSoundDevices>();
}

std::unique_ptr<Gamepads> SoundModuleLoader::StartGamepads() {
  if (thread_.joinable()) thread_.join();
  if (startGamepads_ == nullptr) return nullptr;
  return std::unique_ptr<Gamepads>(startGamepads_());
}

}  // namespace stackle
