// SPDX-License-Identifier: MIT
// The effects on SDL2_mixer, heard through the disk driver: played from memory, one at a time.
#include <chrono>
#include <filesystem>

#include "audio/Sound.h"
#include "audio/SoundFont.h"
#include "audio/sdl/SdlAudio.h"
#include "tests/audio/DiskAudio.h"

namespace stackle::test {
namespace {

std::int64_t Frames(double seconds) { return static_cast<std::int64_t>(seconds * kRate); }

const std::int64_t kBridge = Frames(0.01);  // a sine's zero crossings are no silence

class Effects : public DiskAudio {
 protected:
  void Load(SdlAudio& audio, Effect effect, const Bytes& image) { audio.Audio().Images.Load(effect, image); }
};

TEST_F(Effects, AnEffectSoundsForTheLengthOfItsImage) {
  {
    SdlAudio audio([](NotifyValue) {});
    Load(audio, Effect::LevelSound, ToneWav(0.3, 8000));
    audio.Sound().Play(Effect::LevelSound);
    RunEvents(600);
  }
  const auto sound = Soundings(Output(), 200, kBridge);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_NEAR(sound[0].end - sound[0].begin, Frames(0.3), Frames(0.005));
}

// The chunk decoded before the sleep still fits the device opened again; the disk driver starts its
// file over when the device opens, so the file holds what came after the wake.
TEST_F(Effects, AnEffectAfterTheDeviceSleptIsHeardForItsFullLength) {
  {
    SdlAudio audio([](NotifyValue) {}, FindSoundFont(), std::chrono::milliseconds(100));
    Load(audio, Effect::LevelSound, ToneWav(0.3, 8000));
    ASSERT_TRUE(AwaitDeviceSleep(audio));
    audio.Sound().Play(Effect::LevelSound);
    RunEvents(600);
  }
  const auto sound = Soundings(Output(), 200, kBridge);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_NEAR(sound[0].end - sound[0].begin, Frames(0.3), Frames(0.005));
}

// The images are read when sound goes on; the files may be gone by the time the effects play.
TEST_F(Effects, TheGamesFourSoundsPlayFromMemoryWithTheirFilesGone) {
  GameState g;
  for (std::size_t i = 0; i < g.SoundFiles.size(); ++i) {
    const char* names[] = {"lines.wav", "stackle.wav", "level.wav", "drop.wav"};
    g.SoundFiles[i] = TempFile(names[i]);
    std::filesystem::copy_file(std::string(STACKLE_ASSETS_DIR "/") + names[i], g.SoundFiles[i]);
  }
  std::vector<std::size_t> soundings;
  {
    SdlAudio audio([](NotifyValue) {});
    LoadSoundImages(g, audio.Audio());
    for (const std::string& file : g.SoundFiles) std::filesystem::remove(file);
    for (Effect effect : {Effect::LinesSound, Effect::ThemeSound, Effect::LevelSound, Effect::DropSound}) {
      audio.Sound().Play(effect);
      RunEvents(effect == Effect::ThemeSound ? 2500 : 1200);
    }
  }
  // Each effect is heard, and each has ended before the next one starts.
  EXPECT_EQ(Soundings(Output(), 100, Frames(0.2)).size(), 4u);
}

TEST_F(Effects, ASecondEffectCutsTheFirstOff) {
  {
    SdlAudio audio([](NotifyValue) {});
    Load(audio, Effect::DropSound, ToneWav(1.0, 4000));
    Load(audio, Effect::LinesSound, ToneWav(0.2, 12000));
    audio.Sound().Play(Effect::DropSound);
    RunEvents(300);
    audio.Sound().Play(Effect::LinesSound);
    RunEvents(1200);
  }
  const auto output = Output();
  const auto sound = Soundings(output, 200, kBridge);
  ASSERT_EQ(sound.size(), 1u) << "the two effects follow each other without a gap";
  // The loud one starts where the quiet one stops, is never added to it, and nothing follows it.
  // Both at the mixer's volume for effects.
  const int volume = SdlMixer::kVolume;
  const auto loud = Soundings(output, 7000 * volume / 128, kBridge);
  ASSERT_EQ(loud.size(), 1u);
  EXPECT_NEAR(loud[0].end - loud[0].begin, Frames(0.2), Frames(0.005));
  EXPECT_LE(loud[0].peak, 12000 * volume / 128 + 200);
  EXPECT_NEAR(sound[0].end, loud[0].end, Frames(0.005));
  EXPECT_LT(sound[0].end - sound[0].begin, Frames(0.7)) << "the first effect played on to its end";
}

TEST_F(Effects, SwitchingSoundOffStopsTheEffectInProgressAndLeavesLaterOnesSilent) {
  {
    SdlAudio audio([](NotifyValue) {});
    Load(audio, Effect::ThemeSound, ToneWav(1.0, 8000));
    audio.Sound().Play(Effect::ThemeSound);
    RunEvents(200);
    ReleaseSoundImages(audio.Audio());
    audio.Sound().Play(Effect::ThemeSound);
    RunEvents(1000);
  }
  const auto sound = Soundings(Output(), 200, kBridge);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_LT(sound[0].end - sound[0].begin, Frames(0.4));
}

// A bad image plays no fallback sound, and does not stop the others from loading and playing.
TEST_F(Effects, AnImageThatIsNoPlayableWaveIsSilence) {
  Bytes truncated = ToneWav(0.5, 8000);
  truncated.resize(30);
  Bytes notWave = ToneWav(0.5, 8000);
  notWave[8] = 'X';
  {
    SdlAudio audio([](NotifyValue) {});
    Load(audio, Effect::LinesSound, Bytes{});
    Load(audio, Effect::ThemeSound, truncated);
    Load(audio, Effect::LevelSound, notWave);
    Load(audio, Effect::DropSound, Bytes(5000, 0x55));
    for (Effect effect : {Effect::LinesSound, Effect::ThemeSound, Effect::LevelSound, Effect::DropSound}) {
      audio.Sound().Play(effect);
      RunEvents(150);
    }
    Load(audio, Effect::DropSound, ToneWav(0.1, 8000));
    audio.Sound().Play(Effect::DropSound);
    RunEvents(300);
  }
  const auto sound = Soundings(Output(), 0, kBridge);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_NEAR(sound[0].end - sound[0].begin, Frames(0.1), Frames(0.005));
}

}  // namespace
}  // namespace stackle::test
