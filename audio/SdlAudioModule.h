// SPDX-License-Identifier: MIT
// The SDL back end behind the program's sound interface.
#pragma once

#include <memory>
#include <string>

#include "audio/AudioBackend.h"

namespace stackle {

// Begins opening the sound device on a thread of its own; the back end it then makes waits for it
// at its first use of the device.
std::unique_ptr<AudioStart> StartSdlAudio(std::string soundFont);

// What the sound library exports for the program to find by name: StartSdlAudio, for a caller that
// owns the result.
using StartSoundFunction = AudioStart*(const char* soundFont);
inline constexpr const char* kStartSoundSymbol = "StackleStartSound";

}  // namespace stackle
