// SPDX-License-Identifier: MIT
// The game summary dialog's rules: the texts it shows after a game and its OK action.
#include "scores/SummaryForm.h"

#include <algorithm>

#include "scores/HighScores.h"
#include "scores/IniFile.h"
#include "scores/SettingsFile.h"

namespace stackle {

std::string NameTheFileKeeps(const std::string& name) {
  std::size_t length = std::min(name.size(), IniFile::kMaxValueLength);
  // A byte 10xxxxxx continues the character before it: the cut goes in front of that character.
  if (length < name.size()) {
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
  }
  return name.substr(0, length);
}

SummaryTexts SummaryFormShow(const GameState& g) {
  SummaryTexts texts;
  texts.GameLabel = "Game: " + g.Difficulty;
  // Level and Bonuses are bytes: they are shown as numbers, not as characters.
  texts.LevelLabel = "Level: " + std::to_string(static_cast<unsigned>(g.Level));
  texts.ScoreLabel = "Score: " + std::to_string(g.Score);
  texts.BonusLabel = "Bonus: " + std::to_string(static_cast<unsigned>(g.Bonuses)) + " x 2000";
  texts.TotalLabel = "Total Score: " + std::to_string(TotalScore(g));
  texts.NameEdit = g.PlayerName;
  texts.MessageLabel = kNoHighScoreMessage;
  texts.NameEditEnabled = false;
  if (QualifiesForHighScore(g)) {
    texts.MessageLabel = kHighScoreMessage;
    texts.NameEditEnabled = true;
  }
  return texts;
}

void SumOKClick(GameState& g, const Seam& s, Forms& forms, const std::string& nameText) {
  // A disabled field still holds the name the show event put there, so the name is kept.
  g.PlayerName = nameText;
  s.Window.SetInputEnabled(true);
  const bool entered = InsertHighScore(g);
  s.Window.Repaint();
  forms.Hide(FormId::Summery);
  s.Window.Repaint();
  forms.Show(FormId::HighScores);
  // A place earned is on the disk at once, not only at close: the session may end in ways that
  // close nothing (a power cut, a crash). Last, so that a failed save is reported with the
  // dialogs already swapped and the result entered once.
  if (entered) SaveLoadedSettings(g);
}

}  // namespace stackle
