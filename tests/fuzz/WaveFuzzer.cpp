// SPDX-License-Identifier: MIT
// Fuzzes the effects' images: damaged WAV bytes are decoded, played and released on a mixer
// without a sound card; they sound or stay silent, never crash.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mixer/SdlAudio.h"
#include "tests/fuzz/FuzzAudio.h"

namespace {

stackle::SdlAudio* audio;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  audio = &stackle::fuzz::FuzzAudio();
  if (audio->WaveOutputDevices() == 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  stackle::SoundImages& images = audio->Audio().Images;
  images.Load(stackle::Effect::DropSound, std::vector<std::uint8_t>(data, data + size));
  audio->Sound().Play(stackle::Effect::DropSound);
  // A second image cuts the first one, which is freed while the mixer may be reading it.
  images.Load(stackle::Effect::LinesSound, std::vector<std::uint8_t>(data, data + size));
  audio->Sound().Play(stackle::Effect::LinesSound);
  images.Load(stackle::Effect::DropSound, {});
  images.ReleaseAll();
  return 0;
}
