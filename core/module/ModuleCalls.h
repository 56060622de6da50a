// SPDX-License-Identifier: MIT
// The program's first calls into a loaded module, made alike by the program and by a module's check.
#pragma once

#include <functional>
#include <string>

#include "module/SoundModule.h"

namespace stackle {

// Told the name of each call as it begins, so that a call that never returns can be named.
using CallStep = std::function<void(const char* step)>;

// The device module's count of wave devices; 0 when it has none to give.
int CountModuleDevices(void* module, const CallStep& step);

// What the sound module's start gave: its pending audio and its controllers' start, or why not.
struct StartedSound {
  PendingAudio* pending = nullptr;
  StartGamepadsFunction* startGamepads = nullptr;
  std::string error;  // "<path>: <reason>", or the loader's text for a missing entry point
};

// Starts the sound module loaded from `path` with `soundFont`, and waits for its device's open
// when `awaitDevice` says so.
StartedSound StartSoundModule(void* module, const std::string& path, const std::string& soundFont, bool awaitDevice,
                              const CallStep& step);

// What a sound start that throws, or returns nothing, is told as, after "<path>: ".
std::string StartFailure(const std::string& what);

// What the program waits for inside the sound module besides its entry points.
inline constexpr const char* kDeviceOpenStep = "the sound device's open";

}  // namespace stackle
