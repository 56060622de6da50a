// SPDX-License-Identifier: MIT
// The game's four effects over its music, heard through the disk driver: the mix never reaches
// full scale.
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "audio/Music.h"
#include "audio/Sound.h"
#include "audio/sdl/SdlAudio.h"
#include "tests/audio/DiskAudio.h"

namespace stackle::test {
namespace {

class Mix : public DiskAudio {};

// Each effect in turn, started every 0.35 s over 8 s of the tune, so that each one lands on many
// of its notes; the theme is cut off by the next effect as in a game.
TEST_F(Mix, EveryEffectOverTheMusicStaysBelowFullScale) {
  GameState g;
  const char* names[] = {"lines.wav", "stackle.wav", "level.wav", "drop.wav"};
  for (std::size_t i = 0; i < g.SoundFiles.size(); ++i)
    g.SoundFiles[i] = std::string(STACKLE_ASSETS_DIR "/") + names[i];
  g.MusicFile = std::string(STACKLE_ASSETS_DIR "/stackle.mid");
  {
    SdlAudio audio([](NotifyValue) {});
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
  ASSERT_GT(out.size(), static_cast<std::size_t>(8 * kRate));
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
