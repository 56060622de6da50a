// SPDX-License-Identifier: MIT
// The high scores dialog's rules: which table it shows, the texts of its labels, its OK action.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

enum class ScoreRadio { EasyRadio, MediumRadio, HardRadio };

// The ten names and ten scores of one table as the labels show them, rank 1 first.
struct TableTexts {
  std::array<std::string, 10> Names;
  std::array<std::string, 10> Scores;
};

// What the dialog shows. It outlives each opening: a show event whose Difficulty is none of
// the three names leaves it as it was.
struct HighScoresView {
  HighScoresView();
  TableTexts Table;
  std::optional<ScoreRadio> Selected;
};

// The form's design text of every name and score label before the dialog first fills it.
inline constexpr const char* kUnfilledLabel = "Name1";

TableTexts ShowTable(const HighScoreTable& table);

// The show event: the table of the current Difficulty, with its radio button selected.
void HighScoresFormShow(const GameState& g, HighScoresView& view);

// A radio button that has just become selected shows its table.
void EasyRadioClick(const GameState& g, HighScoresView& view);
void MediumRadioClick(const GameState& g, HighScoresView& view);
void HardRadioClick(const GameState& g, HighScoresView& view);

// The OK action: enables the main window, repaints it and hides the dialog.
void Button1Click(const Seam& s, Forms& forms);

}  // namespace stackle
