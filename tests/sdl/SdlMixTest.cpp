// SPDX-License-Identifier: MIT
// The game's four effects over its music, heard through the disk driver: the mix never reaches
// full scale, and an effect alone is as loud as its file.
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "mixer/SdlAudio.h"
#include "sound/Music.h"
#include "sound/Sound.h"
#include "tests/assets/Readers.h"
#include "tests/sdl/DiskAudio.h"
#include "window/Startup.h"

namespace stackle::test {
namespace {

class Mix : public DiskAudio {
 protected:
  static void UseTheGamesFiles(GameState& g) {
    for (std::size_t i = 0; i < g.SoundFiles.size(); ++i)
      g.SoundFiles[i] = std::string(STACKLE_ASSETS_DIR "/") + kSoundFileNames[i];
    g.MusicFile = std::string(STACKLE_ASSETS_DIR "/stackle.mid");
  }
};

// The mixer adds them at half their volume, and the limiter after it doubles the sum again: with
// nothing to limit, each comes out with its file's own loudest sample, give or take a bit that
// SDL's conversion to stereo (through floating point, by 32767/32768) drops and one the halving
// drops.
TEST_F(Mix, EachEffectAloneIsAsLoudAsItsFile) {
  GameState g;
  UseTheGamesFiles(g);
  {
    SdlAudio audio(Ui(), [](NotifyValue) {});
    LoadSoundImages(g, audio.Audio());
    for (Effect effect : {Effect::LinesSound, Effect::ThemeSound, Effect::LevelSound, Effect::DropSound}) {
      audio.Sound().Play(effect);
      RunEvents(effect == Effect::ThemeSound ? 2500 : 1200);
    }
  }
  const auto sound = Soundings(Output(), 100, Frames(0.2));
  ASSERT_EQ(sound.size(), 4u);
  for (std::size_t i = 0; i < sound.size(); ++i) {
    int filePeak = 0;
    for (std::int16_t s : assettest::parseWav(assettest::readFile(g.SoundFiles[i])).samples)
      filePeak = std::max(filePeak, std::abs(static_cast<int>(s)));
    // Where the device runs at another rate (SDL 3's 44100 Hz), SDL's conversion draws the wave
    // between the file's samples too, and its peaks there pass the file's loudest sample a little:
    // by 0.3 % for these files.
    const int tolerance = Rate() == SdlMixer::kFrequency ? 2 : filePeak / 100;
    EXPECT_NEAR(sound[i].peak, filePeak, tolerance) << kSoundFileNames[i];
  }
}

// Each effect in turn, started every 0.35 s over 8 s of the tune, so that each one lands on many
// of its notes; the theme is cut off by the next effect as in a game.
TEST_F(Mix, EveryEffectOverTheMusicStaysBelowFullScale) {
  GameState g;
  UseTheGamesFiles(g);
  {
    SdlAudio audio(Ui(), [](NotifyValue) {});
    ASSERT_TRUE(audio.Audio().Devices.MidiOutputDevices() > 0) << "no SoundFont to play the music through";
    LoadSoundImages(g, audio.Audio());
    StartMusic(g, audio.Audio());
    RunEvents(500);
    const Effect effects[] = {Effect::LinesSound, Effect::ThemeSound, Effect::LevelSound, Effect::DropSound};
    for (int i = 0; i < 24; ++i) {
      audio.Sound().Play(effects[i % 4]);
      RunEvents(350);
    }
  }
  const std::vector<std::int16_t> out = Output();
  ASSERT_GT(out.size(), static_cast<std::size_t>(Frames(8)));
  int peak = 0;
  std::size_t fullScale = 0;
  for (std::int16_t s : out) {
    const int v = std::abs(static_cast<int>(s));
    peak = std::max(peak, v);
    if (v >= 32767) ++fullScale;
  }
  std::cout << "mix peak " << peak << " of 32767, " << fullScale << " samples at full scale\n";
  EXPECT_EQ(fullScale, 0u);
  // Still loud: the headroom is a few decibels, not a muted mix.
  EXPECT_GT(peak, 32767 / 2);
}

}  // namespace
}  // namespace stackle::test
