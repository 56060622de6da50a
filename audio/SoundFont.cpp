// SPDX-License-Identifier: MIT
// The General MIDI SoundFont the music plays through.
#include "audio/SoundFont.h"

#include <filesystem>
#include <system_error>

namespace stackle {

std::string FindSoundFont(std::span<const char* const> candidates) {
  for (const char* path : candidates) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return candidates.empty() ? std::string() : candidates.back();
}

}  // namespace stackle
