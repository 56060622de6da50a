// SPDX-License-Identifier: MIT
// The output device sleeps once nothing has sounded for a while, so that an idle program does not
// wake 86 times a second, and wakes for the next effect or the music; a device gone meanwhile
// leaves sound silent and the music failing, never a crash.
#include <chrono>

#include "mixer/SdlAudio.h"
#include "sound/Music.h"
#include "sound/SoundFont.h"
#include "system/Error.h"
#include "tests/sdl/DiskAudio.h"

namespace stackle::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kGrace = 300ms;

using DeviceSleep = DiskAudio;

TEST_F(DeviceSleep, WithNothingPlayedSleepsTheGraceAfterStartUpAndKeepsItsCounts) {
  SdlAudio audio(
      Ui(), [](NotifyValue) {}, FindSoundFont(), kGrace);
  ASSERT_EQ(audio.WaveOutputDevices(), 1);  // the device is open once start-up's thread is done
  RunEvents(50);
  EXPECT_TRUE(DeviceThreadRuns());
  EXPECT_TRUE(AwaitDeviceSleep(audio));
  EXPECT_EQ(audio.WaveOutputDevices(), 1);
  EXPECT_EQ(audio.MidiOutputDevices(), 1);
}

TEST_F(DeviceSleep, StaysAwakeWhileAnEffectPlaysAndSleepsTheGraceAfterItEnds) {
  SdlAudio audio(
      Ui(), [](NotifyValue) {}, FindSoundFont(), kGrace);
  audio.Audio().Images.Load(Effect::ThemeSound, ToneWav(1.0, 8000));
  audio.Sound().Play(Effect::ThemeSound);
  RunEvents(800);
  EXPECT_TRUE(DeviceThreadRuns()) << "asleep while the effect played";
  RunEvents(400);
  EXPECT_TRUE(DeviceThreadRuns()) << "asleep before the grace after the effect was over";
  EXPECT_TRUE(AwaitDeviceSleep(audio));
}

// The piece below ends after a second, but the player stays open until the Music command closes it.
TEST_F(DeviceSleep, StaysAwakeWhileTheMusicIsOpenAndSleepsOnceItCloses) {
  GameState g;
  g.MusicFile = TempFile("piece.mid");
  assetgen::writeFile(g.MusicFile, ShortPiece(1.0));
  SdlAudio audio(
      Ui(), [](NotifyValue) {}, FindSoundFont(), kGrace);
  StartMusic(g, audio.Audio());
  RunEvents(2000);
  EXPECT_TRUE(DeviceThreadRuns());
  StopMusic(audio.Audio());
  EXPECT_TRUE(AwaitDeviceSleep(audio));
}

// Woken for music that then fails to open, the device has nothing to keep it awake.
TEST_F(DeviceSleep, SleepsAgainAfterAWakeForMusicThatCannotOpen) {
  GameState g;
  g.MusicFile = TempFile("missing.mid");
  SdlAudio audio(
      Ui(), [](NotifyValue) {}, FindSoundFont(), kGrace);
  ASSERT_TRUE(AwaitDeviceSleep(audio));
  EXPECT_THROW(StartMusic(g, audio.Audio()), Error);
  RunEvents(50);
  EXPECT_TRUE(DeviceThreadRuns());
  EXPECT_TRUE(AwaitDeviceSleep(audio));
}

// The disk driver opens its file when the device opens: a file it cannot create is a device that
// has gone. Once the file can be made again the next effect wakes the device.
TEST_F(DeviceSleep, AWakeOnAGoneDeviceLeavesEffectsSilentAndMusicFailingUntilItIsBack) {
  GameState g;
  g.MusicFile = TempFile("piece.mid");
  assetgen::writeFile(g.MusicFile, ShortPiece(1.0));
  std::vector<NotifyValue> reports;
  std::string error;
  {
    SdlAudio audio(
        Ui(), [&](NotifyValue value) { reports.push_back(value); }, FindSoundFont(), kGrace);
    audio.Audio().Images.Load(Effect::DropSound, ToneWav(0.2, 8000));
    ASSERT_TRUE(AwaitDeviceSleep(audio));
    UseOutputFile(TempFile("gone/output.raw"));
    audio.Sound().Play(Effect::DropSound);
    try {
      StartMusic(g, audio.Audio());
    } catch (const Error& e) {
      error = e.what();
    }
    StopMusic(audio.Audio());
    RunEvents(300);
    EXPECT_FALSE(DeviceThreadRuns());
    UseOutputFile(TempFile("output.raw"));
    audio.Sound().Play(Effect::DropSound);
    RunEvents(400);
  }
  EXPECT_NE(error.find("gone/output.raw"), std::string::npos) << "error: " << error;
  EXPECT_TRUE(reports.empty());
  // Only what came after the device was back is in its file: the one effect, whole.
  const auto sound = Soundings(Output(), 200, Frames(0.01));
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_NEAR(sound[0].end - sound[0].begin, Frames(0.2), Frames(0.005));
}

}  // namespace
}  // namespace stackle::test
