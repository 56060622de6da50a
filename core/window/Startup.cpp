// SPDX-License-Identifier: MIT
// What creating and closing the main window do: prepare everything for the run, save at the end.
#include "window/Startup.h"

#include "scores/SettingsFile.h"
#include "scores/SettingsPlace.h"
#include "sound/AudioStartup.h"
#include "system/ProgramFolders.h"
#include "window/LoadBitmaps.h"

namespace stackle {

void FormCreate(GameState& g, const Seam& s, Application& app, BitmapFiles& bitmaps, const AudioSeam& audio) {
  app.BindFocusEvents();
  g.ProgramFolder = FoldersOfProgram(app.ProgramFile()).files;
  g.SettingsFile = SettingsFileFor(g.ProgramFolder);
  g.HelpFile = g.ProgramFolder + "Stackle.hlp";
  g.GameOver = 1;
  g.Paused = 0;
  g.MusicFile = g.ProgramFolder + kMusicFileName;
  for (std::size_t i = 0; i < g.SoundFiles.size(); ++i) g.SoundFiles[i] = g.ProgramFolder + kSoundFileNames[i];
  LoadBitmaps(g, bitmaps);
  LoadSettings(g);
  // Each test by itself: a difficulty text that is none of the three checks no item.
  if (g.Difficulty == "Easy") s.Menu.SetChecked(MenuItem::Easy, true);
  if (g.Difficulty == "Medium") s.Menu.SetChecked(MenuItem::Medium, true);
  if (g.Difficulty == "Hard") s.Menu.SetChecked(MenuItem::Hard, true);
  if (g.PreviewOn == 1) s.Menu.SetChecked(MenuItem::PiecePreview, true);
  StartSoundAndMusic(g, s, audio);
}

void FormClose(GameState& g) { SaveLoadedSettings(g); }

}  // namespace stackle
