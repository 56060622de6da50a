// SPDX-License-Identifier: MIT
// Start-up's sound and music: the device checks, then the effects loaded and the music started
// as the options say; what the options hold afterwards is what the close writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "sound/AudioStartup.h"
#include "system/Error.h"
#include "tests/support/FakeAudio.h"

namespace stackle::test {
namespace {

struct Machine {
  const char* name;
  int wave, midi;
  int soundIn, musicIn;
  int soundOut, musicOut;
};

void PrintTo(const Machine& m, std::ostream* out) { *out << m.name; }

const Machine kMachines[] = {
    {"BothDevices", 1, 1, 1, 1, 1, 1},
    {"TwoWaveDevices", 2, 1, 1, 1, 1, 1},
    {"NoWaveDevice", 0, 1, 1, 1, 0, 1},
    {"NoMidiDevice", 1, 0, 1, 1, 1, 0},
    {"NoDeviceAtAll", 0, 0, 1, 1, 0, 0},
    {"OptionsOff", 1, 1, 0, 0, 0, 0},
    // An odd value is off but stays as it was read.
    {"OddOptions", 1, 1, 2, 2, 2, 2},
    {"OddOptionsNoDevices", 0, 0, 2, 2, 0, 0},
};

class StartUp : public ::testing::TestWithParam<Machine> {};

TEST_P(StartUp, ChecksTheDevicesThenLoadsAndStartsWhatIsOn) {
  const Machine& m = GetParam();
  AudioWorld w;
  w.devices.wave = m.wave;
  w.devices.midi = m.midi;
  w.h.g.SoundOn = static_cast<std::uint8_t>(m.soundIn);
  w.h.g.MusicOn = static_cast<std::uint8_t>(m.musicIn);

  StartSoundAndMusic(w.h.g, w.h.seam, w.audio);

  EXPECT_EQ(w.h.g.SoundOn, m.soundOut);
  EXPECT_EQ(w.h.g.MusicOn, m.musicOut);
  // A missing device disables its item for the whole run; every other item keeps its state.
  EXPECT_EQ(w.h.menus.Enabled(MenuItem::mnuSound), m.wave > 0);
  EXPECT_EQ(w.h.menus.Enabled(MenuItem::mnuMusic), m.midi > 0);
  EXPECT_EQ(w.h.menus.Checked(MenuItem::mnuSound), m.soundOut == 1);
  EXPECT_EQ(w.h.menus.Checked(MenuItem::mnuMusic), m.musicOut == 1);

  Log expected;
  if (m.soundOut == 1) {
    expected.insert(expected.end(), {"Load LinesSound", "Load ThemeSound", "Load LevelSound", "Load DropSound"});
  }
  if (m.musicOut == 1) expected.insert(expected.end(), {"Music file " + w.h.g.MusicFile, "Music open", "Music play"});
  EXPECT_EQ(Only(w.h.log, {"Load", "Music"}), expected);
  // Start-up plays no effect: the theme comes with the window's first showing.
  EXPECT_TRUE(w.h.sound.played.empty());
}

INSTANTIATE_TEST_SUITE_P(Machines, StartUp, ::testing::ValuesIn(kMachines));

// The error ends start-up at its step: the music after a missing sound file is not started.
TEST(StartUpFailure, AMissingSoundFileLeavesTheLaterImagesAndTheMusicUndone) {
  AudioWorld w;
  std::filesystem::remove(w.h.g.SoundFiles[3]);
  EXPECT_THROW(StartSoundAndMusic(w.h.g, w.h.seam, w.audio), Error);
  EXPECT_EQ(Only(w.h.log, {"Load", "Music"}), (Log{"Load LinesSound", "Load ThemeSound", "Load LevelSound"}));
  EXPECT_TRUE(w.h.menus.Checked(MenuItem::mnuSound));
  EXPECT_FALSE(w.h.menus.Checked(MenuItem::mnuMusic));
}

TEST(StartUpFailure, MusicThatCannotOpenLeavesTheOptionOnAndCheckedWithNothingPlaying) {
  AudioWorld w;
  w.player.openError = "Unrecognized audio format";
  try {
    StartSoundAndMusic(w.h.g, w.h.seam, w.audio);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Unrecognized audio format");
  }
  EXPECT_EQ(w.h.g.MusicOn, 1);
  EXPECT_TRUE(w.h.menus.Checked(MenuItem::mnuMusic));
  EXPECT_EQ(Only(w.h.log, {"Music play"}), Log{});
}

}  // namespace
}  // namespace stackle::test
