// SPDX-License-Identifier: MIT
// Start-up on the real back end whose device and music were made ready ahead, on their own thread:
// the steps still show their effects and errors in their order, with the texts a music file opened
// at its step gives.
#include <SDL_mixer.h>

#include <filesystem>
#include <optional>

#include "audio/Music.h"
#include "audio/SoundFont.h"
#include "audio/sdl/SdlAudio.h"
#include "game/Error.h"
#include "scores/Startup.h"
#include "tests/audio/DiskAudio.h"
#include "tests/support/FakeSeam.h"
#include "ui/Pause.h"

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
    for (const char* name : {"lines.wav", "level.wav", "drop.wav"}) WriteFile(TempFile(name), ToneWav(0.05, 0));
    WriteFile(TempFile("stackle.wav"), ToneWav(0.2, 8000));
    WriteFile(TempFile("stackle.mid"), ShortPiece(1.0));
  }

  // The window's start-up, its show, and the moment start-up is over, on a back end whose
  // preparation began before anything else. Returns the error start-up raised, if any.
  std::optional<std::string> StartProgram() {
    std::optional<std::string> error;
    {
      SdlAudio audio([](NotifyValue) {}, std::make_unique<SdlPreparation>(kSoundFont, TempFile("stackle.mid")));
      Seam s = h.seam;
      Seam seam{s.Timer1, s.LevelTimer, s.PaintBox1, s.preview, s.GameOverPanel, s.PausePanel, s.previewpanel,
                s.StatusBar, s.Menu, s.Window, s.Dialog, audio.Sound(), s.Messages, s.Clock, s.Random};
      ProgramIn app(folder_);
      AnyBitmaps bitmaps;
      try {
        FormCreate(g, seam, app, bitmaps, audio.Audio());
      } catch (const Error& e) {
        error = e.what();
        logAtError = h.log;
      }
      musicPlaying = Mix_PlayingMusic() != 0;
      audio.DropStartupMusic();
      FormShow(g, seam);
      RunEvents(400);
    }
    themeHeard = !Soundings(Output(), 4000, 0).empty();
    return error;
  }

  // What the player says when it opens `path` at its step, with nothing made ready ahead.
  std::string ErrorOpeningNow(const std::string& path) {
    SdlAudio audio([](NotifyValue) {});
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
  bool musicPlaying = false;
  bool themeHeard = false;
};

Log Marks(const Log& log) { return Only(log, {"Check", "Menu"}); }

TEST_F(StartupAudio, AllFilesThereMusicPlaysAndTheThemeSoundsAtShow) {
  EXPECT_EQ(StartProgram(), std::nullopt);
  EXPECT_EQ(Marks(h.log), (Log{"Check Easy on", "Check PiecePreview on", "Check mnuSound on", "Check mnuMusic on"}));
  EXPECT_TRUE(musicPlaying);
  EXPECT_TRUE(themeHeard);
}

// A missing effect ends start-up at step 11, after the settings and check marks: the music loaded
// ahead never plays; the theme, loaded before the drop sound, still sounds at show.
TEST_F(StartupAudio, AMissingSoundFileStopsStartUpBeforeTheMusic) {
  std::filesystem::remove(TempFile("drop.wav"));
  EXPECT_EQ(StartProgram(), "Cannot open file " + TempFile("drop.wav"));
  EXPECT_TRUE(g.SettingsLoaded);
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
      {"not MIDI", [](const std::string& path) { WriteFile(path, Bytes{'n', 'o', 't', ' ', 'm', 'i', 'd', 'i'}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    h.log.clear();
    g = GameState{};
    const std::string music = TempFile("stackle.mid");
    c.spoil(music);
    const std::string expected = ErrorOpeningNow(music);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(StartProgram(), expected);
    EXPECT_EQ(Marks(logAtError), (Log{"Check Easy on", "Check PiecePreview on", "Check mnuSound on", "Check mnuMusic on"}));
    EXPECT_FALSE(musicPlaying);
    EXPECT_TRUE(themeHeard);
    WriteFile(music, ShortPiece(1.0));
  }
}

// With the music off, what was loaded ahead is let go: switching it on later reads the file as it
// is by then.
TEST_F(StartupAudio, MusicLoadedAheadAndNotPlayedIsNotKeptForLater) {
  WriteFile(TempFile("Stackle.ini"), Bytes{'[', 'S', 'e', 't', 't', 'i', 'n', 'g', 's', ']', '\n', 'M', 'u', 's', 'i', 'c', '=', '0', '\n'});
  SdlAudio audio([](NotifyValue) {}, std::make_unique<SdlPreparation>(kSoundFont, TempFile("stackle.mid")));
  ProgramIn app(folder_);
  AnyBitmaps bitmaps;
  FormCreate(g, h.seam, app, bitmaps, audio.Audio());
  audio.DropStartupMusic();
  ASSERT_EQ(g.MusicOn, 0);
  WriteFile(TempFile("stackle.mid"), Bytes{'n', 'o', 'n', 'e'});
  EXPECT_THROW(StartMusic(g, audio.Audio()), Error);
}

}  // namespace
}  // namespace stackle::test
