// SPDX-License-Identifier: MIT
// The sound module's entry points: everything else in it stays hidden, so that nothing of its
// own copy of the program's code, nor of SDL, reaches the program's symbols.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "controllers/SdlGamepads.h"
#include "mixer/SdlAudio.h"
#include "module/SoundModule.h"

namespace stackle {
namespace {

// The SDL player while its device opens; the player it then makes waits for it at its first use.
class PendingSdlAudio final : public PendingAudio {
 public:
  explicit PendingSdlAudio(std::string soundFont)
      : preparation_(std::make_unique<SdlPreparation>(std::move(soundFont))) {}

  std::unique_ptr<AudioBackend> Backend(UiThread ui, std::function<void(NotifyValue)> midiNotify,
                                        std::function<void(const std::string&)> playerFailed) override {
    return std::make_unique<SdlAudio>(ui, std::move(midiNotify), std::move(preparation_), SdlDeviceSleep::kGrace,
                                      std::move(playerFailed));
  }

  void AwaitDevice() override { preparation_->Mixer(); }

 private:
  std::unique_ptr<SdlPreparation> preparation_;
};

}  // namespace
}  // namespace stackle

// Of the type StartSoundFunction, under the name kStartSoundSymbol.
extern "C" __attribute__((visibility("default"))) stackle::PendingAudio* StackleStartSound(const char* soundFont) {
  return new stackle::PendingSdlAudio(soundFont);
}
static_assert(std::is_same_v<decltype(StackleStartSound), stackle::StartSoundFunction>);

// Of the type StartGamepadsFunction, under the name kStartGamepadsSymbol.
extern "C" __attribute__((visibility("default"))) stackle::Gamepads* StackleStartGamepads() {
  return stackle::StartSdlGamepads().release();
}
static_assert(std::is_same_v<decltype(StackleStartGamepads), stackle::StartGamepadsFunction>);
