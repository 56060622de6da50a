// SPDX-License-Identifier: MIT
// The sound module's entry points: everything else in it stays hidden, so that nothing of its
// own copy of the program's code, nor of SDL, reaches the program's symbols.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "audio/SoundModule.h"
#include "audio/sdl/SdlAudio.h"
#include "input/sdl/SdlGamepads.h"

namespace stackle {
namespace {

// The SDL player while its preparation runs; the player it then makes waits for whatever is left.
class PendingSdlAudio final : public PendingAudio {
 public:
  PendingSdlAudio(std::string soundFont, std::string musicFile)
      : preparation_(std::make_unique<SdlPreparation>(std::move(soundFont), std::move(musicFile))) {}

  std::unique_ptr<AudioBackend> Backend(std::function<void(NotifyValue)> midiNotify) override {
    return std::make_unique<SdlAudio>(std::move(midiNotify), std::move(preparation_));
  }

 private:
  std::unique_ptr<SdlPreparation> preparation_;
};

}  // namespace
}  // namespace stackle

// Of the type StartSoundFunction, under the name kStartSoundSymbol.
extern "C" __attribute__((visibility("default"))) stackle::PendingAudio* StackleStartSound(const char* soundFont,
                                                                                          const char* musicFile) {
  return new stackle::PendingSdlAudio(soundFont, musicFile);
}
static_assert(std::is_same_v<decltype(StackleStartSound), stackle::StartSoundFunction>);

// Of the type StartGamepadsFunction, under the name kStartGamepadsSymbol.
extern "C" __attribute__((visibility("default"))) stackle::Gamepads* StackleStartGamepads() {
  return stackle::StartSdlGamepads().release();
}
static_assert(std::is_same_v<decltype(StackleStartGamepads), stackle::StartGamepadsFunction>);
