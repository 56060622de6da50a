// SPDX-License-Identifier: MIT
// Loading the four effects' images from their files into the player, and releasing them.
#include "audio/Images.h"

#include <array>
#include <fstream>
#include <iterator>

#include "game/Error.h"

namespace stackle {
namespace {

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw Error(Format("Cannot open file %s", path));
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The order of GameState::SoundFiles.
constexpr std::array<Effect, 4> kImageOrder = {Effect::LinesSound, Effect::ThemeSound, Effect::LevelSound,
                                               Effect::DropSound};

}  // namespace

void LoadSoundImages(const GameState& g, const AudioSeam& a) {
  for (std::size_t i = 0; i < kImageOrder.size(); ++i) {
    a.Images.Load(kImageOrder[i], ReadWholeFile(g.SoundFiles[i]));
  }
}

void ReleaseSoundImages(const AudioSeam& a) { a.Images.ReleaseAll(); }

}  // namespace stackle
