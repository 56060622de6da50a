// SPDX-License-Identifier: MIT
// The General MIDI SoundFont the music plays through.
#pragma once

namespace stackle {

// The SoundFont the setup script installs.
inline constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

}  // namespace stackle
