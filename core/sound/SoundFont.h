// SPDX-License-Identifier: MIT
// The General MIDI SoundFont the music plays through.
#pragma once

#include <array>
#include <span>
#include <string>

namespace stackle {

// Best first: Debian's General MIDI alternative, which a player may point at a better SoundFont
// (update-alternatives --config default-GM.sf2), then the SoundFont of the package the setup
// script installs; in the SoundFont folder of the data folder the build installs into (for
// /usr/local, /usr/local/share/sounds/sf2), then in the system's.
extern const std::array<const char*, 4> kSoundFonts;

// The first of `candidates` that exists as a regular file, a link counting as what it leads to.
// When none does, the last: the music then finds no SoundFont under the name of the package that
// brings one, and the program plays without music.
std::string FindSoundFont(std::span<const char* const> candidates = kSoundFonts);

}  // namespace stackle
