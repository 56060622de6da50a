// SPDX-License-Identifier: MIT
// The loader of the sound module beside the program, which it loads on a thread of its own.
#include "module/SoundModuleLoader.h"

#include <dlfcn.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <utility>

#include "module/LateAudio.h"
#include "module/ModuleFile.h"
#include "system/ProgramFolders.h"
#include "system/SystemSources.h"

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

std::string SoundModuleLoader::InModuleFolder(const char* file) {
  if (moduleFolder_.empty()) moduleFolder_ = FoldersOfProgram(RunningProgramFile()).module;
  return moduleFolder_ + file;
}

void* SoundModuleLoader::OpenModule(const char* file, std::string& error) {
  // Its own scope: the module's symbols, and SDL's, stay out of the program's lookups. It is never
  // unloaded, as SDL's threads and the mixer's hooks live until the program ends.
  const std::string path = InModuleFolder(file);
  if (const std::string refusal = ModuleFile(path).Refusal(); !refusal.empty()) {
    error = path + ": " + refusal;
    return nullptr;
  }
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) error = dlerror();
  return module;
}

SoundModuleLoader::SoundModuleLoader(std::string soundFont)
    : soundFont_(std::move(soundFont)), thread_([this] { Load(); }) {}

SoundModuleLoader::SoundModuleLoader(std::string soundFont, UiPoster onUiThread)
    : soundFont_(std::move(soundFont)), onUiThread_(std::move(onUiThread)), thread_([this] { CountDevices(); }) {}

SoundModuleLoader::~SoundModuleLoader() {
  if (thread_.joinable()) thread_.join();
}

void SoundModuleLoader::CountDevices() {
  // SDL alone, in a scope of its own as the sound module is; the module finds it loaded. A module
  // that is missing or damaged leaves no wave device, and whoever installed the program learns why.
  std::string error;
  void* module = OpenModule(STACKLE_DEVICE_MODULE, error);
  if (module == nullptr) {
    std::fprintf(stderr, "Stackle: no sound: %s\n", error.c_str());
    return;
  }
  if (auto* count = reinterpret_cast<CountWaveDevicesFunction*>(dlsym(module, kCountWaveDevicesSymbol))) {
    waveDevices_ = count();
  }
}

void SoundModuleLoader::Load() {
  void* module = OpenModule(STACKLE_SOUND_MODULE, error_);
  if (module == nullptr) return;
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

std::unique_ptr<AudioBackend> SoundModuleLoader::Backend(UiThread ui, std::function<void(NotifyValue)> midiNotify,
                                                         std::function<void(const std::string&)> playerFailed) {
  // Joining is what hands the back end over: everything the thread did is seen from here on.
  if (thread_.joinable()) thread_.join();
  if (!onUiThread_) return PlayerBackend(std::move(ui), std::move(midiNotify), std::move(playerFailed));
  // The MIDI device is the mixer's synthesizer with a SoundFont, both carried by the sound module;
  // without a wave device the mixer does not open, and has no decoder either.
  std::error_code error;
  const bool midi = waveDevices_ > 0 && std::filesystem::is_regular_file(soundFont_, error) &&
                    std::filesystem::exists(InModuleFolder(STACKLE_SOUND_MODULE), error);
  auto late = std::make_unique<LateAudio>(waveDevices_, midi ? 1 : 0, playerFailed);
  late_ = late.get();
  ui_ = std::move(ui);
  midiNotify_ = std::move(midiNotify);
  playerFailed_ = std::move(playerFailed);
  return late;
}

void SoundModuleLoader::LoadPlayer(std::function<void()> then) {
  if (thread_.joinable()) thread_.join();
  thread_ = std::thread([this, then = std::move(then)]() mutable {
    Load();
    // The device checks of the player then made answer at once, on the user-interface thread.
    if (loaded_) loaded_->AwaitDevice();
    onUiThread_([this, then = std::move(then)] {
      if (thread_.joinable()) thread_.join();
      late_->Arrived(PlayerBackend(std::move(ui_), std::move(midiNotify_), std::move(playerFailed_)));
      then();
    });
  });
}

std::unique_ptr<AudioBackend> SoundModuleLoader::PlayerBackend(UiThread ui, std::function<void(NotifyValue)> midiNotify,
                                                               std::function<void(const std::string&)> playerFailed) {
  if (loaded_) return loaded_->Backend(std::move(ui), std::move(midiNotify), std::move(playerFailed));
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
