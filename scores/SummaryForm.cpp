// SPDX-License-Identifier: MIT
// The game summary dialog's rules: the texts it shows after a game and its OK action.
#include "scores/SummaryForm.h"

#include "scores/HighScores.h"

namespace stackle {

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
  InsertHighScore(g);
  s.Window.Repaint();
  forms.Hide(FormId::Summery);
  s.Window.Repaint();
  forms.Show(FormId::HighScores);
}

}  // namespace stackle
