// SPDX-License-Identifier: MIT
// The loader of the sound module beside the program, which it loads on a thread of its own.
#include "module/SoundModuleLoader.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <utility>

#include "module/BoundedCall.h"
#include "module/CheckedModules.h"
#include "module/LateAudio.h"
#include "module/ModuleCalls.h"
#include "module/ModuleCheck.h"
#include "module/ModuleFault.h"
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

// The time a module's load and first calls are given, in its check and in the program. The main
// window waits for the device module's count; nobody waits for the sound module, whose device may
// take its time to open on a sound server that is starting.
constexpr std::chrono::seconds kDeviceModuleBound{3};
constexpr std::chrono::seconds kSoundModuleBound{10};

// The module at `path`, in a scope of its own: its symbols, and SDL's, stay out of the program's
// lookups. It is never unloaded, as SDL's threads and the mixer's hooks live until the program ends.
void* OpenModule(const std::string& path, std::string& error) {
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) error = dlerror();
  return module;
}

// A load or call that was still running at `step` when its time was up.
std::string Hung(const char* step, std::chrono::seconds bound) {
  return Describe({ModuleFault::Kind::Hung, step != nullptr ? step : "", 0, static_cast<int>(bound.count())});
}

}  // namespace

std::string SoundModuleLoader::InModuleFolder(const char* file) {
  if (moduleFolder_.empty()) moduleFolder_ = FoldersOfProgram(RunningProgramFile()).module;
  return moduleFolder_ + file;
}

bool SoundModuleLoader::MayLoad(const std::string& path, const char* role, std::chrono::seconds bound,
                                std::string& error) {
  const ModuleFile file(path);
  if (!file.Refusal().empty()) {
    error = path + ": " + file.Refusal();
    return false;
  }
  if (checker_.empty()) return true;
  const CheckedModules checked(ModuleChecksFile());
  if (checked.Passed(role, file.Stamp())) return true;
  error = CheckModuleApart(checker_, role, path, soundFont_, bound);
  if (!error.empty()) return false;
  checked.Remember(role, file.Stamp());
  return true;
}

SoundModuleLoader::SoundModuleLoader(std::string soundFont)
    : soundFont_(std::move(soundFont)), thread_([this] { Load(); }) {}

SoundModuleLoader::SoundModuleLoader(std::string soundFont, UiPoster onUiThread, std::string checker)
    : soundFont_(std::move(soundFont)),
      onUiThread_(std::move(onUiThread)),
      checker_(std::move(checker)),
      thread_([this] { CountDevices(); }) {}

SoundModuleLoader::~SoundModuleLoader() {
  if (thread_.joinable()) thread_.join();
}

void SoundModuleLoader::CountDevices() {
  // SDL alone, in a scope of its own as the sound module is; the module finds it loaded. A module
  // that is missing, damaged or misbehaving leaves no wave device, and whoever installed the
  // program learns why.
  const std::string path = InModuleFolder(STACKLE_DEVICE_MODULE);
  std::string error;
  if (MayLoad(path, kDevicesRole, kDeviceModuleBound, error)) {
    struct Counted {
      int devices = 0;
      std::string error;
    };
    auto step = std::make_shared<std::atomic<const char*>>(nullptr);
    const std::optional<Counted> counted = CallWithin<Counted>(kDeviceModuleBound, [path, step] {
      Counted answer;
      void* module = OpenModule(path, answer.error);
      if (module != nullptr)
        answer.devices = CountModuleDevices(module, [&step](const char* now) { step->store(now); });
      return answer;
    });
    if (!counted) {
      devicesHung_ = true;
      error = path + ": " + Hung(*step, kDeviceModuleBound);
    } else if (counted->error.empty()) {
      waveDevices_ = counted->devices;
      return;
    } else {
      error = counted->error;
    }
  }
  std::fprintf(stderr, "Stackle: no sound: %s\n", error.c_str());
}

void SoundModuleLoader::Load() {
  const std::string path = InModuleFolder(STACKLE_SOUND_MODULE);
  if (!MayLoad(path, kSoundRole, kSoundModuleBound, error_)) return;
  // The program's start opens the device now, and the player that comes on the user-interface
  // thread answers its device checks at once; the tests' loader leaves that to the player's first use.
  const bool awaitDevice = static_cast<bool>(onUiThread_);
  auto step = std::make_shared<std::atomic<const char*>>(nullptr);
  const std::optional<StartedSound> started =
      CallWithin<StartedSound>(kSoundModuleBound, [path, soundFont = soundFont_, awaitDevice, step] {
        StartedSound answer;
        void* module = OpenModule(path, answer.error);
        if (module == nullptr) return answer;
        return StartSoundModule(module, path, soundFont, awaitDevice, [&step](const char* now) { step->store(now); });
      });
  if (!started) {
    error_ = path + ": " + Hung(*step, kSoundModuleBound);
    return;
  }
  if (!started->error.empty()) {
    error_ = started->error;
    return;
  }
  loaded_.reset(started->pending);
  startGamepads_ = started->startGamepads;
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
    // SDL is stuck in the device module: the sound module would start it again over that.
    if (!devicesHung_) Load();
    onUiThread_([this, then = std::move(then)] {
      if (thread_.joinable()) thread_.join();
      late_->Arrived(PlayerBackend(std::move(ui_), std::move(midiNotify_), std::move(playerFailed_)));
      then();
    });
  });
}

std::unique_ptr<AudioBackend> SoundModuleLoader::PlayerBackend(UiThread ui, std::function<void(NotifyValue)> midiNotify,
                                                               std::function<void(const std::string&)> playerFailed) {
  if (loaded_) {
    if (auto backend = loaded_->Backend(std::move(ui), std::move(midiNotify), std::move(playerFailed))) return backend;
    error_ = InModuleFolder(STACKLE_SOUND_MODULE) + ": " + StartFailure("");
  }
  // The player learns of it from the disabled Sound and Music items; whoever installed the
  // program learns why here, unless the device module has said it already.
  if (!error_.empty()) std::fprintf(stderr, "Stackle: no sound: %s\n", error_.c_str());
  return std::make_unique<NoSoundDevices>();
}

std::unique_ptr<Gamepads> SoundModuleLoader::StartGamepads() {
  if (thread_.joinable()) thread_.join();
  if (startGamepads_ == nullptr) return nullptr;
  return std::unique_ptr<Gamepads>(startGamepads_());
}

}  // namespace stackle
