// SPDX-License-Identifier: MIT
// Loading the four effects' images from their files into the player, and releasing them.
#include "audio/Images.h"

#include <array>
#include <utility>

#include "game/Error.h"
#include "game/RegularFile.h"

namespace stackle {
namespace {

std::vector<std::uint8_t> ReadImage(const std::string& path) {
  RegularFile file = ReadRegularFile(path, kAssetFileLimit);
  if (file.error != 0) throw Error(Format("Cannot open file %s", path));
  return std::move(file.bytes);
}

// The order of GameState::SoundFiles.
constexpr std::array<Effect, 4> kImageOrder = {Effect::LinesSound, Effect::ThemeSound, Effect::LevelSound,
                                               Effect::DropSound};

}  // namespace

void LoadSoundImages(const GameState& g, const AudioSeam& a) {
  for (std::size_t i = 0; i < kImageOrder.size(); ++i) {
    a.Images.Load(kImageOrder[i], ReadImage(g.SoundFiles[i]));
  }
}

void ReleaseSoundImages(const AudioSeam& a) { a.Images.ReleaseAll(); }

}  // namespace stackle
