// SPDX-License-Identifier: MIT
// The SDL back end behind the program's sound interface.
#include "audio/SdlAudioModule.h"

#include <utility>

#include "audio/SdlAudio.h"

namespace stackle {
namespace {

class SdlStart final : public AudioStart {
 public:
  SdlStart(std::string soundFont, std::string musicFile)
      : start_(std::make_unique<SdlAudioStart>(std::move(soundFont), std::move(musicFile))) {}

  std::unique_ptr<AudioBackend> Backend(std::function<void(NotifyValue)> midiNotify) override {
    return std::make_unique<SdlAudio>(std::move(midiNotify), std::move(start_));
  }

 private:
  std::unique_ptr<SdlAudioStart> start_;
};

}  // namespace

std::unique_ptr<AudioStart> StartSdlAudio(std::string soundFont, std::string musicFile) {
  return std::make_unique<SdlStart>(std::move(soundFont), std::move(musicFile));
}

}  // namespace stackle
