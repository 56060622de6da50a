// SPDX-License-Identifier: MIT
// The sound effects' images, loaded and released, and the Sound command of the Options menu.
#include "sound/Sound.h"
#include "game/Effects.h"

#include <array>
#include <utility>

#include "system/Error.h"
#include "system/RegularFile.h"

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

void mnuSoundClick(GameState& g, const Seam& s, const AudioSeam& a) {
  if (g.SoundOn == 1) {
    g.SoundOn = 0;
    s.Menu.SetChecked(MenuItem::mnuSound, false);
    ReleaseSoundImages(a);
  } else {
    // The option and its mark are set first: a file that fails to load leaves sound on.
    g.SoundOn = 1;
    s.Menu.SetChecked(MenuItem::mnuSound, true);
    LoadSoundImages(g, a);
    PlayEffect(g, s, Effect::ThemeSound);
  }
}

}  // namespace stackle
