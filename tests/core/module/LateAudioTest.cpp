// SPDX-License-Identifier: MIT
// Sound and music before their player is loaded: start-up's checks answered from what was found
// first, the music file's errors at its step, everything asked for carried out in its order once
// the player is there, and the checks corrected when the player finds fewer devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "module/LateAudio.h"
#include "sound/AudioStartup.h"
#include "sound/Music.h"
#include "sound/Sound.h"
#include "system/Error.h"
#include "tests/support/FakeAudio.h"
#include "tests/support/MidiFiles.h"

namespace stackle::test {
namespace {

// The player as the module hands it over: the world's fakes, with the world's device counts.
class FakeBackend final : public AudioBackend {
 public:
  explicit FakeBackend(AudioWorld& w) : w_(w) {}
  SoundOutput& Sound() override { return w_.h.sound; }
  AudioSeam Audio() override { return w_.audio; }

 private:
  AudioWorld& w_;
};

class LateAudioTest : public ::testing::Test {
 protected:
  LateAudioTest() {
    assetgen::writeFile(w.h.g.MusicFile, ShortPiece(1.0));
    w.h.g.SoundOn = w.h.g.MusicOn = 1;
    late.OnLowerCounts([this](int wave, int midi) {
      rechecks.push_back({wave, midi});
      CorrectDeviceChecks(w.h.g, w.h.seam, late.Audio(), wave, midi);
    });
  }

  // Start-up's sound and music steps and the show's theme, through the late back end.
  void StartUp() {
    StartSoundAndMusic(w.h.g, w.h.seam, late.Audio());
    late.Sound().Play(Effect::ThemeSound);
  }
  void Arrive(int wave, int midi) {
    w.devices.wave = wave;
    w.devices.midi = midi;
    late.Arrived(std::make_unique<FakeBackend>(w));
  }

  AudioWorld w;
  std::vector<std::string> failures;
  std::vector<std::pair<int, int>> rechecks;
  LateAudio late{1, 1, [this](const std::string& text) { failures.push_back(text); }};
};

TEST_F(LateAudioTest, WhatStartUpAsksForIsCarriedOutInItsOrderOnceThePlayerIsThere) {
  StartUp();
  EXPECT_TRUE(w.h.menus.Checked(MenuItem::mnuSound));
  EXPECT_TRUE(w.h.menus.Checked(MenuItem::mnuMusic));
  const Log before = w.h.log;
  Arrive(1, 1);
  const Log arrived(w.h.log.begin() + static_cast<std::ptrdiff_t>(before.size()), w.h.log.end());
  EXPECT_EQ(arrived,
            (Log{"Load LinesSound", "Load ThemeSound", "Load LevelSound", "Load DropSound",
                 "Music file " + w.h.g.MusicFile, "Music close", "Music open", "Music play", "Sound ThemeSound"}));
  EXPECT_TRUE(rechecks.empty());
  // From now on every request goes straight to the player.
  mnuMusicClick(w.h.g, w.h.seam, late.Audio());
  late.Sound().Play(Effect::DropSound);
  EXPECT_EQ(w.h.log.back(), "Sound DropSound");
  EXPECT_EQ(w.h.log[w.h.log.size() - 2], "Music close");
}

TEST_F(LateAudioTest, CommandsBeforeThePlayerArriveInTheirOrder) {
  StartUp();
  mnuSoundClick(w.h.g, w.h.seam, late.Audio());  // off: the images released
  mnuMusicClick(w.h.g, w.h.seam, late.Audio());  // off: the player closed
  mnuMusicClick(w.h.g, w.h.seam, late.Audio());  // on again: the piece from its start
  w.h.log.clear();
  Arrive(1, 1);
  EXPECT_EQ(w.h.log, (Log{"Load LinesSound", "Load ThemeSound", "Load LevelSound", "Load DropSound",
                          "Music file " + w.h.g.MusicFile, "Music close", "Music open", "Music play",
                          "Sound ThemeSound", "Release images", "Music close", "Music file " + w.h.g.MusicFile,
                          "Music close", "Music open", "Music play"}));
}

// The file is read and checked at the open, as the player's own open does, so its errors come at
// the step that opens it, with the player's texts, before there is any player.
TEST_F(LateAudioTest, TheMusicFilesErrorsComeAtItsOpen) {
  struct Case {
    const char* name;
    Bytes content;
    std::string text;
  };
  const std::string path = w.h.g.MusicFile;
  for (const Case& c : {Case{"missing", {}, "Couldn't open '" + path + "'"},
                        Case{"not MIDI", {'n', 'o', 't'}, path + " is not a standard MIDI file"}}) {
    std::filesystem::remove(path);
    if (!c.content.empty()) assetgen::writeFile(path, c.content);
    try {
      StartMusic(w.h.g, late.Audio());
      ADD_FAILURE() << c.name << ": the open raised nothing";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.text) << c.name;
    }
  }
}

TEST_F(LateAudioTest, AnOpenOnlyThePlayerCanRefuseIsReportedWhenItArrives) {
  StartUp();
  w.player.openError = "no MIDI device";
  Arrive(1, 1);
  EXPECT_EQ(failures, (std::vector<std::string>{"no MIDI device"}));
  EXPECT_TRUE(w.h.g.MusicOn == 1) << "as after an open that failed at its step";
}

struct Arrival {
  const char* name;
  int wave, midi;
  bool soundOn, musicOn;
};

void PrintTo(const Arrival& a, std::ostream* out) { *out << a.name; }

class Arrivals : public LateAudioTest, public ::testing::WithParamInterface<Arrival> {};

// A player with no device of a kind (its module could not be loaded, or its device did not open)
// leaves that option off for this run and its item unchecked and disabled, as the check would
// have; nothing of the music reaches a player without a MIDI device.
TEST_P(Arrivals, FewerDevicesThanFirstAnsweredCorrectTheChecks) {
  const Arrival& a = GetParam();
  StartUp();
  w.h.log.clear();
  Arrive(a.wave, a.midi);
  EXPECT_EQ(w.h.g.SoundOn, a.soundOn ? 1 : 0);
  EXPECT_EQ(w.h.g.MusicOn, a.musicOn ? 1 : 0);
  EXPECT_EQ(w.h.menus.Enabled(MenuItem::mnuSound), a.soundOn);
  EXPECT_EQ(w.h.menus.Checked(MenuItem::mnuSound), a.soundOn);
  EXPECT_EQ(w.h.menus.Enabled(MenuItem::mnuMusic), a.musicOn);
  EXPECT_EQ(w.h.menus.Checked(MenuItem::mnuMusic), a.musicOn);
  const bool musicPlayed = std::find(w.h.log.begin(), w.h.log.end(), "Music play") != w.h.log.end();
  EXPECT_EQ(musicPlayed, a.musicOn);
  EXPECT_EQ(rechecks.size(), a.soundOn && a.musicOn ? 0u : 1u);
  // Off for this run alone: the file keeps both as the player had them.
  EXPECT_EQ(w.h.g.KeptSoundOn.value_or(w.h.g.SoundOn), 1);
  EXPECT_EQ(w.h.g.KeptMusicOn.value_or(w.h.g.MusicOn), 1);
}

INSTANTIATE_TEST_SUITE_P(Players, Arrivals,
                         ::testing::Values(Arrival{"AsAnswered", 1, 1, true, true},
                                           Arrival{"MoreWaveDevices", 3, 1, true, true},
                                           Arrival{"NoWaveDevice", 0, 0, false, false},
                                           Arrival{"NoMidiDevice", 1, 0, true, false}));

// Start-up that stopped before its device checks (a bitmap missing) left the items as they were:
// the player's counts change nothing then.
TEST_F(LateAudioTest, ChecksThatNeverRanAreNotCorrected) {
  Arrive(0, 0);
  EXPECT_TRUE(rechecks.empty());
  EXPECT_TRUE(w.h.menus.Enabled(MenuItem::mnuSound));
  EXPECT_TRUE(w.h.menus.Enabled(MenuItem::mnuMusic));
}

}  // namespace
}  // namespace stackle::test
