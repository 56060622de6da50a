// SPDX-License-Identifier: MIT
// The high scores dialog's rules: which table it shows, the texts of its labels, its OK action.
#include "scores/HighScoresForm.h"

namespace stackle {

HighScoresView::HighScoresView() {
  Table.Names.fill(kUnfilledLabel);
  Table.Scores.fill(kUnfilledLabel);
}

TableTexts ShowTable(const HighScoreTable& table) {
  TableTexts texts;
  for (std::size_t i = 0; i < table.size(); ++i) {
    texts.Names[i] = table[i].Name;
    texts.Scores[i] = std::to_string(table[i].Score);
  }
  return texts;
}

void HighScoresFormShow(const GameState& g, HighScoresView& view) {
  // Three separate exact tests; a Difficulty that passes none leaves the view untouched.
  if (g.Difficulty == "Easy") {
    view.Table = ShowTable(g.EasyScores);
    view.Selected = ScoreRadio::EasyRadio;
  }
  if (g.Difficulty == "Medium") {
    view.Table = ShowTable(g.MedScores);
    view.Selected = ScoreRadio::MediumRadio;
  }
  if (g.Difficulty == "Hard") {
    view.Table = ShowTable(g.HardScores);
    view.Selected = ScoreRadio::HardRadio;
  }
}

void EasyRadioClick(const GameState& g, HighScoresView& view) {
  view.Table = ShowTable(g.EasyScores);
  view.Selected = ScoreRadio::EasyRadio;
}

void MediumRadioClick(const GameState& g, HighScoresView& view) {
  view.Table = ShowTable(g.MedScores);
  view.Selected = ScoreRadio::MediumRadio;
}

void HardRadioClick(const GameState& g, HighScoresView& view) {
  view.Table = ShowTable(g.HardScores);
  view.Selected = ScoreRadio::HardRadio;
}

void Button1Click(const Seam& s, Forms& forms) {
  s.Window.SetInputEnabled(true);
  s.Window.Repaint();
  forms.Hide(FormId::HighScores);
}

}  // namespace stackle
