// SPDX-License-Identifier: MIT
// The General MIDI SoundFont the music plays through.
#include "sound/SoundFont.h"

#include <filesystem>
#include <system_error>

namespace stackle {

// Probes the paths afresh on each call; STACKLE_SOUNDFONT_DIR must be a string literal, to join
// with the file names.
const std::array<const char*, 4> kSoundFonts = {
    STACKLE_SOUNDFONT_DIR "/default-GM.sf2", STACKLE_SOUNDFONT_DIR "/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"};

std::string FindSoundFont(std::span<const char* const> candidates) {
  for (const char* path : candidates) {
    // Given `error`, a path that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  // Calling back() on an empty span is undefined, hence the test.
  return candidates.empty() ? std::string() : candidates.back();
}

}  // namespace stackle
