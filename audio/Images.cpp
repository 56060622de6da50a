// SPDX-License-Identifier: MIT
// Loading the four effects' images from their files into the player, and releasing them.
#include "audio/Images.h"

#include <array>
#include <cstdio>
#include <memory>
#include <utility>

#include "game/Error.h"

namespace stackle {
namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::vector<std::uint8_t> ReadImage(const std::string& path) {
  std::optional<std::vector<std::uint8_t>> image = ReadWholeFile(path);
  if (!image) throw Error(Format("Cannot open file %s", path));
  return std::move(*image);
}

// The order of GameState::SoundFiles.
constexpr std::array<Effect, 4> kImageOrder = {Effect::LinesSound, Effect::ThemeSound, Effect::LevelSound,
                                               Effect::DropSound};

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[16384];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get())) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return bytes;
}

void LoadSoundImages(const GameState& g, const AudioSeam& a) {
  for (std::size_t i = 0; i < kImageOrder.size(); ++i) {
    a.Images.Load(kImageOrder[i], ReadImage(g.SoundFiles[i]));
  }
}

void ReleaseSoundImages(const AudioSeam& a) { a.Images.ReleaseAll(); }

}  // namespace stackle
