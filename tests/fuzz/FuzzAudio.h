// SPDX-License-Identifier: MIT
// The SDL player the audio fuzzers feed, on a sound device that plays into nothing.
#pragma once

#include <QCoreApplication>

#include <cstdlib>

#include "mixer/SdlAudio.h"

namespace stackle::fuzz {

// Made once, in LLVMFuzzerInitialize, and alive until the process ends: Qt and SDL must not be
// torn down by the exit handlers.
inline SdlAudio& FuzzAudio(char*** argv) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  static int argc = 1;
  static auto* app = new QCoreApplication(argc, *argv);
  static auto* audio = new SdlAudio([](NotifyValue) {});
  static_cast<void>(app);
  return *audio;
}

}  // namespace stackle::fuzz
