// SPDX-License-Identifier: MIT
// Start-up on the real back end whose device was opened ahead, on its own thread, and whose
// synthesizer loads the SoundFont on a thread of its own once the music is opened: the steps still
// show their effects and errors in their order, with the texts a music file opened at its step
// gives, and only what the synthesizer alone can find comes after them.
#include <SDL_mixer.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "mixer/SdlAudio.h"
#include "sound/Music.h"
#include "sound/SoundFont.h"
#include "system/Error.h"
#include "tests/sdl/DiskAudio.h"
#include "tests/support/FakeSeam.h"
#include "window/Pause.h"
#include "window/Startup.h"

namespace stackle::test {
namespace {

class ProgramIn final : public Application {
 public:
  explicit ProgramIn(std::string folder) : file_(std::move(folder) + "/stackle") {}
  void BindFocusEvents() override {}
  std::string ProgramFile() override { return file_; }

 private:
  std::string file_;
};

// Every bitmap loads: the sound and music steps are the ones under test.
class AnyBitmaps final : public BitmapFiles {
 public:
  void LoadCell(CellBitmap, const std::string&) override {}
  void CreatePreviewBitmap() override {}
  void LoadBackdrop(const std::string&) override {}
};

class StartupAudio : public DiskAudio {
 protected:
  void SetUp() override {
    DiskAudio::SetUp();
    for (const char* name : {"lines.wav", "level.wav", "drop.wav"})
      assetgen::writeFile(TempFile(name), ToneWav(0.05, 0));
    assetgen::writeFile(TempFile("stackle.wav"), ToneWav(0.2, 8000));
    assetgen::writeFile(TempFile("stackle.mid"), ShortPiece(1.0));
  }

  // The window's start-up and its show, on a back end whose device began to open before anything
  // else; then 400 ms in which the user-interface thread is busy with other things, as it is
  // building the dialogs, then its events. Returns the error start-up raised, if any.
  std::optional<std::string> StartProgram(const std::string& soundFont = FindSoundFont()) {
    std::optional<std::string> error;
    {
      SdlAudio audio(
          Ui(), [this](NotifyValue value) { reports.push_back(value); }, std::make_unique<SdlPreparation>(soundFont),
          SdlDeviceSleep::kGrace, [this](const std::string& text) { laterErrors.push_back(text); });
      Seam s = h.seam;
      Seam seam{s.Timer1,     s.LevelTimer,   s.PaintBox1, s.preview, s.GameOverPanel,
                s.PausePanel, s.previewpanel, s.StatusBar, s.Menu,    s.Window,
                s.Dialog,     audio.Sound(),  s.Messages,  s.Clock,   s.Random};
      ProgramIn app(folder_.path().string());
      AnyBitmaps bitmaps;
      try {
        FormCreate(g, seam, app, bitmaps, audio.Audio());
      } catch (const Error& e) {
        error = e.what();
        logAtError = h.log;
      }
      FormShow(g, seam);
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      musicPlaying = Mix_PlayingMusic() != 0;
      RunEvents(400);
    }
    themeHeard = !Soundings(Output(), 4000, 0).empty();
    return error;
  }

  // What the player says when it opens `path` at its step, with nothing made ready ahead.
  std::string ErrorOpeningNow(const std::string& path) {
    SdlAudio audio(Ui(), [](NotifyValue) {});
    GameState music;
    music.MusicFile = path;
    try {
      StartMusic(music, audio.Audio());
    } catch (const Error& e) {
      return e.what();
    }
    return {};
  }

  Harness h;
  GameState g;
  Log logAtError;
  std::vector<NotifyValue> reports;
  std::vector<std::string> laterErrors;
  bool musicPlaying = false;
  bool themeHeard = false;
};

Log Marks(const Log& log) { return Only(log, {"Check", "Menu"}); }

TEST_F(StartupAudio, AllFilesThereMusicPlaysAndTheThemeSoundsAtShow) {
  EXPECT_EQ(StartProgram(), std::nullopt);
  EXPECT_EQ(Marks(h.log), (Log{"Check Easy on", "Check PiecePreview on", "Check mnuSound on", "Check mnuMusic on"}));
  EXPECT_TRUE(musicPlaying);
  EXPECT_TRUE(themeHeard);
  EXPECT_TRUE(laterErrors.empty());
}

// A missing effect ends start-up at step 11, after the settings and check marks: the music loaded
// ahead never plays; the theme, loaded before the drop sound, still sounds at show.
TEST_F(StartupAudio, AMissingSoundFileStopsStartUpBeforeTheMusic) {
  std::filesystem::remove(TempFile("drop.wav"));
  EXPECT_EQ(StartProgram(), "Cannot open file " + TempFile("drop.wav"));
  EXPECT_NE(g.SettingsRead, SettingsOnDisk::NotLoaded);
  EXPECT_EQ(Marks(logAtError), (Log{"Check Easy on", "Check PiecePreview on", "Check mnuSound on"}));
  EXPECT_FALSE(musicPlaying);
  EXPECT_TRUE(themeHeard);
}

// The music's own errors come last, at step 12, with the texts the player gives when it opens the
// file then; the effects were loaded before, so the theme still sounds at show.
TEST_F(StartupAudio, AMusicFileThatCannotBeOpenedFailsAtItsStepWithThePlayersText) {
  const struct {
    const char* what;
    void (*spoil)(const std::string& path);
  } cases[] = {
      {"missing", [](const std::string& path) { std::filesystem::remove(path); }},
      {"not MIDI",
       [](const std::string& path) {
         assetgen::writeFile(path, Bytes{'n', 'o', 't', ' ', 'm', 'i', 'd', 'i'});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    h.log.clear();
    reports.clear();
    laterErrors.clear();
    g = GameState{};
    const std::string music = TempFile("stackle.mid");
    c.spoil(music);
    const std::string expected = ErrorOpeningNow(music);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(StartProgram(), expected);
    EXPECT_EQ(Marks(logAtError),
              (Log{"Check Easy on", "Check PiecePreview on", "Check mnuSound on", "Check mnuMusic on"}));
    EXPECT_FALSE(musicPlaying);
    EXPECT_TRUE(themeHeard);
    EXPECT_TRUE(laterErrors.empty());
    assetgen::writeFile(music, ShortPiece(1.0));
  }
}

// A SoundFont that is a regular file counts as a MIDI device, and every step runs; only the
// synthesizer finds it damaged, after start-up, and says so then. Nothing plays, and the play
// request ends with a failure, which starts nothing again.
TEST_F(StartupAudio, ADamagedSoundFontIsReportedWhenTheSynthesizerFindsIt) {
  const std::string soundFont = TempFile("damaged.sf2");
  assetgen::writeFile(soundFont, Bytes(4096, 'x'));
  EXPECT_EQ(StartProgram(soundFont), std::nullopt);
  EXPECT_EQ(Marks(h.log), (Log{"Check Easy on", "Check PiecePreview on", "Check mnuSound on", "Check mnuMusic on"}));
  ASSERT_EQ(laterErrors.size(), 1u);
  EXPECT_FALSE(laterErrors[0].empty());
  EXPECT_EQ(reports, std::vector<NotifyValue>{NotifyValue::Failed});
  EXPECT_FALSE(musicPlaying);
  EXPECT_TRUE(themeHeard);
}

}  // namespace
}  // namespace stackle::test
