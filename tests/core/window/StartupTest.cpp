// SPDX-License-Identifier: MIT
// Tests of the main window's start-up and close: the settings read through the program's folder,
// the check marks they give, and what a start-up that stopped at a missing bitmap leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "scores/SettingsPlace.h"
#include "system/Error.h"
#include "tests/support/FakeAudio.h"
#include "tests/support/FakeSeam.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "window/Startup.h"

namespace stackle::test {
namespace {

// Runs FormCreate and FormClose on a plain GameState, with fakes for the application, bitmaps,
// menus and audio but real files in a temporary folder. A test writes Stackle.ini where the case
// needs one, starts up, looks at the state, menus and logs, and, where saving matters, closes and
// reads the file again. Tests that loop over cases take a fresh harness and state for each but
// share the folder, so they write the settings anew each time round.
class FakeApplication final : public Application {
 public:
  explicit FakeApplication(std::string programFile) : programFile_(std::move(programFile)) {}
  void BindFocusEvents() override { ++binds; }
  std::string ProgramFile() override { return programFile_; }
  int binds = 0;

 private:
  std::string programFile_;
};

// Bitmap files that all load, but for the one named `missing`, which cannot be opened.
class FakeBitmapFiles final : public BitmapFiles {
 public:
  explicit FakeBitmapFiles(std::string missing = {}) : missing_(std::move(missing)) {}
  void LoadCell(CellBitmap, const std::string& path) override { Load(path); }
  void CreatePreviewBitmap() override { loaded.push_back("(preview)"); }
  void LoadBackdrop(const std::string& path) override { Load(path); }
  std::vector<std::string> loaded;  // full paths, in order

 private:
  void Load(const std::string& path) {
    // Only the file name is compared, while the error carries the full path. The throw comes
    // before the path is recorded, so `loaded` ends with the last success.
    if (std::filesystem::path(path).filename() == missing_) throw Error(Format("Cannot open file %s", path));
    loaded.push_back(path);
  }
  std::string missing_;
};

// The items of the Difficulty menu and the preview option that carry a check mark.
std::vector<MenuItem> Checked(const Harness& h) {
  std::vector<MenuItem> checked;
  for (MenuItem item : {MenuItem::Easy, MenuItem::Medium, MenuItem::Hard, MenuItem::PiecePreview}) {
    if (h.menus.Checked(item)) checked.push_back(item);
  }
  return checked;
}

class Startup : public testing::Test {
 protected:
  Startup() {
    for (const char* name : {"lines.wav", "stackle.wav", "level.wav", "drop.wav", "stackle.mid"}) {
      // Each file holds its own name, so a test can tell which file reached which effect.
      WriteBytes(folder / name, name);
    }
  }

  std::string Settings() const { return folder / "Stackle.ini"; }
  void Create(FakeBitmapFiles& bitmaps) { FormCreate(g, h.seam, app, bitmaps, audio.seam); }

  // Declared before `app`, whose initializer takes its path from here.
  TempFolder folder;
  FakeApplication app{folder / "stackle"};
  Harness h;
  GameState g;  // as the program starts: all zero
  // Members are made in this order: the log before the two fakes that are given it, and the seam
  // after the three it is made from.
  struct {
    Log log;
    FakeImages images{log};
    FakePlayer player{log};
    FakeDevices devices;
    AudioSeam seam{images, player, devices};
  } audio;
};

TEST_F(Startup, SoundAndMusicStartLastAsTheSettingsAndTheDevicesAllow) {
  WriteBytes(Settings(), "[Settings]\nSound=1\nMusic=1\n");
  audio.devices.wave = 0;
  FakeBitmapFiles bitmaps;
  Create(bitmaps);
  EXPECT_EQ(g.SoundOn, 0);
  EXPECT_FALSE(h.menus.Enabled(MenuItem::mnuSound));
  EXPECT_TRUE(h.menus.Checked(MenuItem::mnuMusic));
  EXPECT_EQ(audio.log, (Log{"Music file " + folder.Slash() + "stackle.mid", "Music open", "Music play"}));
}

// A run that finds no device for an option has it off and disabled, and leaves the player's value
// in the file: the next run with the device plays as before.
TEST_F(Startup, AnOptionWithoutItsDeviceIsOffForTheRunAndTheFileKeepsItsValue) {
  struct Case {
    const char* settings;
    int wave, midi;
    std::uint8_t sound, music;  // in the file after the close, and in the next run with devices
  };
  const Case cases[] = {
      {"Sound=1\nMusic=1\n", 0, 1, 1, 1},
      {"Sound=1\nMusic=1\n", 1, 0, 1, 1},
      {"Sound=2\nMusic=0\n", 0, 0, 2, 0},
      {"Name=Ann\n", 0, 0, 1, 1},  // the defaults, as for a file without the keys
  };
  for (const Case& c : cases) {
    const std::string what =
        std::string(c.settings) + " wave " + std::to_string(c.wave) + " midi " + std::to_string(c.midi);
    WriteBytes(Settings(), std::string("[Settings]\n") + c.settings);
    Harness silent;
    GameState run;
    audio.devices.wave = c.wave;
    audio.devices.midi = c.midi;
    FakeBitmapFiles bitmaps;
    FormCreate(run, silent.seam, app, bitmaps, audio.seam);
    if (c.wave == 0) {
      EXPECT_EQ(run.SoundOn, 0) << what;
      EXPECT_FALSE(silent.menus.Enabled(MenuItem::mnuSound)) << what;
    }
    if (c.midi == 0) {
      EXPECT_EQ(run.MusicOn, 0) << what;
      EXPECT_FALSE(silent.menus.Enabled(MenuItem::mnuMusic)) << what;
    }
    // The run now holds 0 for an option without its device; saving that 0 would turn the option
    // off for good, which the second run would show.
    FormClose(run);

    // A new state and new menus, so that only the file can carry a value from the first run to the
    // second.
    Harness next;
    GameState later;
    audio.devices.wave = 1;
    audio.devices.midi = 1;
    FormCreate(later, next.seam, app, bitmaps, audio.seam);
    EXPECT_EQ(later.SoundOn, c.sound) << what << "\n" << ReadBytes(Settings());
    EXPECT_EQ(later.MusicOn, c.music) << what << "\n" << ReadBytes(Settings());
    // Only 1 gives a check mark: the row with Sound=2 loads 2 again in the second run, yet its
    // item stays unchecked.
    EXPECT_EQ(next.menus.Checked(MenuItem::mnuSound), c.sound == 1) << what;
    EXPECT_EQ(next.menus.Checked(MenuItem::mnuMusic), c.music == 1) << what;
  }
}

TEST_F(Startup, WithoutASettingsFileTheDefaultsAreCheckedAndTheCloseWritesThem) {
  FakeBitmapFiles bitmaps;
  Create(bitmaps);
  EXPECT_EQ(Checked(h), (std::vector<MenuItem>{MenuItem::Easy, MenuItem::PiecePreview}));
  EXPECT_EQ(g.PlayerName, "Blah");
  // Index 9 is the last of the table's ten entries, so the defaults reach its end.
  EXPECT_EQ(g.HardScores[9].Score, 100);

  FormClose(g);
  EXPECT_TRUE(
      ReadBytes(Settings())
          .starts_with(
              "[Settings]\nDifficulty=Easy\nName=Blah\nMusic=1\nSound=1\nPreview=1\n[EasyScores]\nName1=Blah\n"));
}

TEST_F(Startup, CheckMarksFollowWhatWasRead) {
  struct Case {
    const char* settings;
    std::vector<MenuItem> checked;
  };
  // Preview=257 is checked because 257 leaves 1 in eight bits (257 - 256), while 2 stays 2 and is
  // not. A difficulty that matches no name leaves all three items unchecked; an absent key gives
  // Easy.
  const Case cases[] = {
      {"Difficulty=Medium\nPreview=0\n", {MenuItem::Medium}},
      {"Difficulty=Hard\n", {MenuItem::Hard, MenuItem::PiecePreview}},
      {"Difficulty=easy\n", {MenuItem::PiecePreview}},  // the names are exact
      {"Preview=2\n", {MenuItem::Easy}},
      {"Preview=257\n", {MenuItem::Easy, MenuItem::PiecePreview}},
  };
  for (const Case& c : cases) {
    WriteBytes(Settings(), std::string("[Settings]\n") + c.settings);
    Harness fresh;
    GameState state;
    FakeBitmapFiles bitmaps;
    FormCreate(state, fresh.seam, app, bitmaps, audio.seam);
    EXPECT_EQ(Checked(fresh), c.checked) << c.settings;
  }
}

TEST_F(Startup, AMissingBitmapLeavesTheSettingsUnreadAndTheFileUntouchedAtClose) {
  struct Case {
    const char* missing;
    std::vector<std::string> loaded;  // before the failure
  };
  const std::string at = folder.Slash();
  const Case cases[] = {
      {"pit.bmp", {}},
      {"bluewave.bmp",
       {at + "pit.bmp", at + "blank.bmp", at + "piece1.bmp", at + "piece2.bmp", at + "piece3.bmp", at + "piece4.bmp",
        "(preview)"}},
  };
  // The values differ from the defaults and the lines end in two characters, so a close that wrote
  // defaults over them would show.
  const std::string stored = "[Settings]\r\nDifficulty=Hard\r\n[HardScores]\r\nName1=Ann\r\nScore1=9000\r\n";
  for (const Case& c : cases) {
    WriteBytes(Settings(), stored);
    Harness fresh;
    GameState state;
    FakeApplication application(at + "stackle");
    FakeBitmapFiles bitmaps(c.missing);
    try {
      FormCreate(state, fresh.seam, application, bitmaps, audio.seam);
      ADD_FAILURE() << c.missing << ": start-up went on";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + at + c.missing);
    }
    // The steps before the bitmaps were done,
    EXPECT_EQ(application.binds, 1) << c.missing;
    EXPECT_EQ(state.HelpFile, at + "Stackle.hlp") << c.missing;
    EXPECT_EQ(state.GameOver, 1) << c.missing;
    EXPECT_EQ(state.SoundFiles[3], at + "drop.wav") << c.missing;
    EXPECT_EQ(bitmaps.loaded, c.loaded) << c.missing;
    // every later one not: no settings, no check marks.
    EXPECT_EQ(state.Difficulty, "") << c.missing;
    EXPECT_EQ(state.HardScores[0].Name, "") << c.missing;
    EXPECT_EQ(Only(fresh.log, {"Check"}), Log{}) << c.missing;

    // Taken after the failed start-up, so a difference can come only from the close.
    const auto before = Snapshot(folder.path());
    FormClose(state);
    EXPECT_EQ(Snapshot(folder.path()), before) << c.missing << ": the close wrote";
  }
}

// Each effect's file reaches the player whole: a long one with every byte value, an empty one.
TEST_F(Startup, SoundOnLoadsEachEffectsFileWhole) {
  WriteBytes(Settings(), "[Settings]\nSound=1\nMusic=0\n");
  std::string theme;
  // 7 and 256 share no factor, so every 256 bytes in a row hold each value once, zero and line
  // ends included; i = 37 gives 259 - 256 = 3.
  for (int i = 0; i < 100000; ++i) theme.push_back(static_cast<char>(i * 7 % 256));
  WriteBytes(folder / "stackle.wav", theme);
  WriteBytes(folder / "drop.wav", "");
  FakeBitmapFiles bitmaps;
  Create(bitmaps);
  EXPECT_EQ(audio.images.held, (std::map<Effect, std::string>{{Effect::LinesSound, "lines.wav"},
                                                              {Effect::ThemeSound, theme},
                                                              {Effect::LevelSound, "level.wav"},
                                                              {Effect::DropSound, ""}}));
}

TEST_F(Startup, TheSettingsAreFoundInTheProgramsFolderWhateverTheCurrentFolder) {
  WriteBytes(Settings(), "[Settings]\nDifficulty=Hard\n");
  TempFolder elsewhere;
  // Medium differs from both the real file's Hard and the default Easy, so the result tells which
  // file was read.
  const std::string decoy = "[Settings]\nDifficulty=Medium\n";
  WriteBytes(elsewhere / "Stackle.ini", decoy);
  const auto home = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.path());

  FakeBitmapFiles bitmaps;
  Create(bitmaps);
  // A change made after the load, so that the name in the file proves that the close wrote it.
  g.PlayerName = "Ann";
  FormClose(g);
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  std::filesystem::current_path(home);

  EXPECT_EQ(g.Difficulty, "Hard");
  EXPECT_EQ(Checked(h), (std::vector<MenuItem>{MenuItem::Hard, MenuItem::PiecePreview}));
  EXPECT_EQ(bitmaps.loaded.front(), folder / "pit.bmp");
  EXPECT_NE(ReadBytes(Settings()).find("Name=Ann\n"), std::string::npos);
  EXPECT_EQ(ReadBytes(elsewhere / "Stackle.ini"), decoy);
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "Stackle.ini.tmp"));
}

TEST_F(Startup, ASharedInstallReadsAndWritesThePlayersOwnFileAndNothingBesideTheProgram) {
  // This file beside the program is what switches the start-up to the player's own folder.
  WriteBytes(folder / kSharedInstallMarker, "shared\n");
  TempFolder home;
  ScopedEnvironment environment;
  environment.Set("HOME", home.path().string());
  // With this unset the data folder is .local/share under HOME, as `own` spells out.
  environment.Set("XDG_DATA_HOME", std::nullopt);
  const std::string own = home / ".local/share/stackle/Stackle.ini";
  MakeSettingsFolder(own);
  WriteBytes(own, "[Settings]\nDifficulty=Hard\n");
  const auto programFolder = Snapshot(folder.path());

  FakeBitmapFiles bitmaps;
  Create(bitmaps);
  g.PlayerName = "Ann";
  FormClose(g);

  EXPECT_EQ(g.Difficulty, "Hard");
  const std::string saved = ReadBytes(own);
  EXPECT_NE(saved.find("Name=Ann\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[MedScores]\n"), std::string::npos) << saved;
  EXPECT_EQ(Snapshot(folder.path()), programFolder);
}

}  // namespace
}  // namespace stackle::test
