// SPDX-License-Identifier: MIT
// The SDL back end behind the program's sound interface.
#include "audio/SdlAudioModule.h"

#include <utility>

#include "audio/SdlAudio.h"

namespace stackle {
namespace {

class SdlStart final : public AudioStart {
 public:
  // The thread starts inside this construction; with no music file passed, it opens the mixer and
  // loads no music ahead.
  explicit SdlStart(std::string soundFont) : start_(std::make_unique<SdlAudioStart>(std::move(soundFont))) {}

  std::unique_ptr<AudioBackend> Backend(std::function<void(NotifyValue)> midiNotify,
                                        std::function<void(const std::string&)> playerFailed) override {
    return std::make_unique<SdlAudio>(std::move(midiNotify), std::move(start_), SdlDeviceSleep::kGrace,
                                      std::move(playerFailed));
  }

 private:
  // Null once Backend has moved it into the back end, hence the single call; if Backend never ran,
  // destroying it waits for the thread.
  std::unique_ptr<SdlAudioStart> start_;
};

}  // namespace

std::unique_ptr<AudioStart> StartSdlAudio(std::string soundFont) {
  return std::make_unique<SdlStart>(std::move(soundFont));
}

}  // namespace stackle
