// SPDX-License-Identifier: MIT
// Loading the four effects' images from their files into the player, and releasing them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioSeam.h"
#include "game/GameState.h"

namespace stackle {

// The bytes of a file, or nothing when it cannot be opened. Read without a C++ stream: the first
// stream the program opens would set up the C++ locale, some 250 KB of library code that nothing
// else in it runs.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

// Reads "lines.wav", "stackle.wav", "level.wav" and "drop.wav" whole, in this order, each into its
// image. A file that cannot be opened raises Error "Cannot open file %s" with its full path,
// leaving the images before it loaded and the later ones not.
void LoadSoundImages(const GameState& g, const AudioSeam& a);
void ReleaseSoundImages(const AudioSeam& a);

}  // namespace stackle
