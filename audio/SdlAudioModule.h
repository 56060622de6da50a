// SPDX-License-Identifier: MIT
// The SDL back end behind the program's sound interface.
#pragma once

#include <memory>
#include <string>

#include "audio/AudioBackend.h"

namespace stackle {

// Begins opening the sound device, and loading `musicFile` unless it is empty, on a thread of its
// own; the back end it then makes waits for whatever is left.
std::unique_ptr<AudioStart> StartSdlAudio(std::string soundFont, std::string musicFile = {});

// What the sound library exports for the program to find by name: StartSdlAudio, for a caller that
// owns the result.
using StartSoundFunction = AudioStart*(const char* soundFont, const char* musicFile);
inline constexpr const char* kStartSoundSymbol = "StackleStartSound";

}  // namespace stackle
