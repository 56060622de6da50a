// SPDX-License-Identifier: MIT
// The SDL player the audio fuzzers feed, on a sound device that plays into nothing.
#pragma once

#include <cstdlib>

#include "mixer/SdlAudio.h"
#include "tests/support/TaskLoop.h"

namespace stackle::fuzz {

// The fuzzer's thread as the player's user-interface thread, whose loop runs between inputs.
inline test::TaskLoop& FuzzLoop() {
  static auto* loop = new test::TaskLoop;
  return *loop;
}

// Made once, in LLVMFuzzerInitialize, and alive until the process ends: SDL must not be torn down
// by the exit handlers.
inline SdlAudio& FuzzAudio() {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  static auto* audio = new SdlAudio(FuzzLoop().Ui(), [](NotifyValue) {});
  return *audio;
}

}  // namespace stackle::fuzz
