// SPDX-License-Identifier: MIT
// The Sound command: switching the effects off releases their images, switching them on loads
// them from their files and plays the theme.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/Keyboard.h"
#include "sound/Sound.h"
#include "system/Error.h"
#include "tests/support/FakeAudio.h"

namespace stackle::test {
namespace {

const std::map<Effect, std::string> kAllImages = {{Effect::LinesSound, "image of lines.wav"},
                                                  {Effect::ThemeSound, "image of stackle.wav"},
                                                  {Effect::LevelSound, "image of level.wav"},
                                                  {Effect::DropSound, "image of drop.wav"}};

const std::initializer_list<const char*> kSoundEntries = {"Check mnuSound", "Load", "Release", "Sound"};

class SoundSwitchedOn : public ::testing::TestWithParam<int> {};

TEST_P(SoundSwitchedOn, LoadsTheFourImagesInOrderThenPlaysTheTheme) {
  AudioWorld w;
  w.h.g.SoundOn = static_cast<std::uint8_t>(GetParam());
  mnuSoundClick(w.h.g, w.h.seam, w.audio);

  EXPECT_EQ(w.h.g.SoundOn, 1);
  EXPECT_TRUE(w.h.menus.Checked(MenuItem::mnuSound));
  EXPECT_EQ(w.images.held, kAllImages);
  EXPECT_EQ(Only(w.h.log, kSoundEntries), (Log{"Check mnuSound on", "Load LinesSound", "Load ThemeSound",
                                               "Load LevelSound", "Load DropSound", "Sound ThemeSound"}));
}

// Only 1 counts as on: a settings file's 2 is off, and one command makes it 1.
INSTANTIATE_TEST_SUITE_P(FromOffOrOdd, SoundSwitchedOn, ::testing::Values(0, 2));

TEST(SoundCommand, SwitchedOffReleasesTheImagesAndSilencesLaterEffectsOfTheGame) {
  AudioWorld w;
  w.h.g.SoundOn = 0;
  mnuSoundClick(w.h.g, w.h.seam, w.audio);
  w.h.NewGame(1);
  w.h.ClearLog();

  mnuSoundClick(w.h.g, w.h.seam, w.audio);
  w.h.Key(KeySpace);

  EXPECT_EQ(w.h.g.SoundOn, 0);
  EXPECT_FALSE(w.h.menus.Checked(MenuItem::mnuSound));
  EXPECT_TRUE(w.images.held.empty());
  EXPECT_EQ(Only(w.h.log, kSoundEntries), (Log{"Check mnuSound off", "Release images"}));
}

TEST(SoundCommand, OnOffOnDuringAGamePlaysTheThemeEachTimeItGoesOn) {
  AudioWorld w;
  w.h.g.SoundOn = 0;
  w.h.NewGame(1);
  for (int i = 0; i < 3; ++i) mnuSoundClick(w.h.g, w.h.seam, w.audio);
  EXPECT_EQ(w.h.g.SoundOn, 1);
  EXPECT_EQ(w.h.sound.played, (std::vector<Effect>{Effect::ThemeSound, Effect::ThemeSound}));
  EXPECT_EQ(w.images.held, kAllImages);
}

class MissingSoundFile : public ::testing::TestWithParam<int> {};

// The error stops the command at the failing file: sound stays on with its mark, the images
// before the file are loaded, the later ones not, and the theme is not played.
TEST_P(MissingSoundFile, StopsTheCommandWithCannotOpenFileAndItsFullPath) {
  AudioWorld w;
  w.h.g.SoundOn = 0;
  const std::string missing = w.h.g.SoundFiles[GetParam()];
  std::filesystem::remove(missing);

  try {
    mnuSoundClick(w.h.g, w.h.seam, w.audio);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing);
  }
  EXPECT_EQ(w.h.g.SoundOn, 1);
  EXPECT_TRUE(w.h.menus.Checked(MenuItem::mnuSound));
  std::map<Effect, std::string> before;  // effects count in the order of their files
  for (const auto& [effect, image] : kAllImages) {
    if (static_cast<int>(effect) < GetParam()) before.emplace(effect, image);
  }
  EXPECT_EQ(w.images.held, before);
  EXPECT_TRUE(w.h.sound.played.empty());
}

INSTANTIATE_TEST_SUITE_P(EachFile, MissingSoundFile, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace stackle::test
