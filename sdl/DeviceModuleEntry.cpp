// SPDX-License-Identifier: MIT
// The device module's entry point: SDL alone, for the device checks the start-up makes before the
// sound module is loaded.
#include <SDL.h>

#include <type_traits>

#include "devices/SdlAudioStart.h"
#include "module/SoundModule.h"

// Of the type CountWaveDevicesFunction, under the name kCountWaveDevicesSymbol. SDL's audio stays
// started for the sound module, which starts it again over this start. Some drivers cannot list
// their devices (-1) and still play on the default one.
extern "C" __attribute__((visibility("default"))) int StackleCountWaveDevices() {
  if (!stackle::StartSdlAudio()) return 0;
  const int devices = SDL_GetNumAudioDevices(0);
  return devices < 0 ? 1 : devices;
}
static_assert(std::is_same_v<decltype(StackleCountWaveDevices), stackle::CountWaveDevicesFunction>);
