// SPDX-License-Identifier: MIT
// The effects on SDL2_mixer, heard through the disk driver: played from memory, one at a time.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "mixer/SdlAudio.h"
#include "sound/Sound.h"
#include "sound/SoundFont.h"
#include "system/UniqueFd.h"
#include "tests/sdl/DiskAudio.h"
#include "window/Startup.h"

namespace stackle::test {
namespace {

class Effects : public DiskAudio {
 protected:
  void Load(SdlAudio& audio, Effect effect, const Bytes& image) { audio.Audio().Images.Load(effect, image); }
  // Gaps that a sine's zero crossings make are no silence.
  std::int64_t Bridge() const { return Frames(0.01); }
};

// Copies what the device writes into the pipe to `file`, from the pipe's opening until the device
// closes its end. A device that never opens the pipe fails the test after ten seconds instead of
// holding it up: the pipe is opened without waiting for a writer.
void CopyPipe(const std::string& pipe, const std::string& file) {
  const UniqueFd in(open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  std::ofstream out(file, std::ios::binary);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool written = false;
  char buffer[4096];
  while (in.get() >= 0 && std::chrono::steady_clock::now() < end) {
    pollfd ready{in.get(), POLLIN, 0};
    if (poll(&ready, 1, 100) != 1) continue;
    const ssize_t got = read(in.get(), buffer, sizeof buffer);
    if (got > 0) {
      out.write(buffer, got);
      written = true;
    } else if (got == 0 && written) {
      return;
    }
  }
}

TEST_F(Effects, AnEffectSoundsForTheLengthOfItsImage) {
  {
    SdlAudio audio(Ui(), [](NotifyValue) {});
    Load(audio, Effect::LevelSound, ToneWav(0.3, 8000));
    audio.Sound().Play(Effect::LevelSound);
    RunEvents(600);
  }
  const auto sound = Soundings(Output(), 200, Bridge());
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_NEAR(sound[0].end - sound[0].begin, Frames(0.3), Frames(0.005));
}

// The chunk decoded before the sleep still fits the device opened again; the disk driver starts its
// file over when the device opens, so the file holds what came after the wake.
TEST_F(Effects, AnEffectAfterTheDeviceSleptIsHeardForItsFullLength) {
  {
    SdlAudio audio(
        Ui(), [](NotifyValue) {}, FindSoundFont(), std::chrono::milliseconds(100));
    Load(audio, Effect::LevelSound, ToneWav(0.3, 8000));
    ASSERT_TRUE(AwaitDeviceSleep(audio));
    audio.Sound().Play(Effect::LevelSound);
    RunEvents(600);
  }
  const auto output = Output();
  const auto sound = Soundings(output, 200, Bridge());
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_NEAR(sound[0].end - sound[0].begin, Frames(0.3), Frames(0.005));
  // At the sine's own loudness: the mix is raised again after its halving on the new device too.
  // Its ends are left out: a device at another rate than the mixer's (SDL 3's) rings for a moment
  // where the sine is cut off, and overshoots there by a tenth.
  EXPECT_NEAR(Peak(output, sound[0].begin + Frames(0.01), sound[0].end - Frames(0.01)), 8000, 20);
}

// A device slow to open (here the disk driver's file is a pipe that nobody reads yet) holds up
// neither the caller nor the effects asked for meanwhile: they play once it is open, in their
// order, so the last one cuts the one before.
TEST_F(Effects, EffectsAskedForWhileTheDeviceOpensPlayOnceItIsOpen) {
  const std::string pipe = TempFile("slow.raw");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::atomic<bool> played{false};
  bool playedBeforeTheOpen = false;
  std::thread reader;
  {
    SdlAudio audio(
        Ui(), [](NotifyValue) {}, FindSoundFont(), std::chrono::milliseconds(100));
    Load(audio, Effect::LevelSound, ToneWav(0.3, 8000));
    Load(audio, Effect::DropSound, ToneWav(0.2, 8000));
    ASSERT_TRUE(AwaitDeviceSleep(audio));
    UseOutputFile(pipe);
    // Opening the pipe's other end is what lets the device's open end; a caller held up by the
    // open is let go after two seconds.
    reader = std::thread([&] {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      while (!played && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      playedBeforeTheOpen = played;
      CopyPipe(pipe, TempFile("output.raw"));
    });
    audio.Sound().Play(Effect::LevelSound);
    audio.Sound().Play(Effect::DropSound);
    played = true;
    RunEvents(700);
  }
  reader.join();
  EXPECT_TRUE(playedBeforeTheOpen) << "the effects waited for the device to open";
  const auto sound = Soundings(Output(), 200, Bridge());
  ASSERT_EQ(sound.size(), 1u);
  // The device may mix one buffer between the two.
  EXPECT_NEAR(sound[0].end - sound[0].begin, Frames(0.2),
              Frames(static_cast<double>(SdlMixer::kBufferFrames) / SdlMixer::kFrequency + 0.005));
}

// The images are read when sound goes on; the files may be gone by the time the effects play.
TEST_F(Effects, TheGamesFourSoundsPlayFromMemoryWithTheirFilesGone) {
  GameState g;
  for (std::size_t i = 0; i < g.SoundFiles.size(); ++i) {
    g.SoundFiles[i] = TempFile(kSoundFileNames[i]);
    std::filesystem::copy_file(std::string(STACKLE_ASSETS_DIR "/") + kSoundFileNames[i], g.SoundFiles[i]);
  }
  std::vector<std::size_t> soundings;
  {
    SdlAudio audio(Ui(), [](NotifyValue) {});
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
    SdlAudio audio(Ui(), [](NotifyValue) {});
    Load(audio, Effect::DropSound, ToneWav(1.0, 4000));
    Load(audio, Effect::LinesSound, ToneWav(0.2, 12000));
    audio.Sound().Play(Effect::DropSound);
    RunEvents(300);
    audio.Sound().Play(Effect::LinesSound);
    RunEvents(1200);
  }
  const auto output = Output();
  const auto sound = Soundings(output, 200, Bridge());
  ASSERT_EQ(sound.size(), 1u) << "the two effects follow each other without a gap";
  // The loud one starts where the quiet one stops, is never added to it, and nothing follows it.
  const auto loud = Soundings(output, 7000, Bridge());
  ASSERT_EQ(loud.size(), 1u);
  EXPECT_NEAR(loud[0].end - loud[0].begin, Frames(0.2), Frames(0.005));
  EXPECT_LE(loud[0].peak, 12000 + 200);
  EXPECT_NEAR(sound[0].end, loud[0].end, Frames(0.005));
  EXPECT_LT(sound[0].end - sound[0].begin, Frames(0.7)) << "the first effect played on to its end";
}

TEST_F(Effects, SwitchingSoundOffStopsTheEffectInProgressAndLeavesLaterOnesSilent) {
  {
    SdlAudio audio(Ui(), [](NotifyValue) {});
    Load(audio, Effect::ThemeSound, ToneWav(1.0, 8000));
    audio.Sound().Play(Effect::ThemeSound);
    RunEvents(200);
    ReleaseSoundImages(audio.Audio());
    audio.Sound().Play(Effect::ThemeSound);
    RunEvents(1000);
  }
  const auto sound = Soundings(Output(), 200, Bridge());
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
    SdlAudio audio(Ui(), [](NotifyValue) {});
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
  const auto sound = Soundings(Output(), 0, Bridge());
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_NEAR(sound[0].end - sound[0].begin, Frames(0.1), Frames(0.005));
}

}  // namespace
}  // namespace stackle::test
