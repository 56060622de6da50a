// SPDX-License-Identifier: MIT
// The game summary dialog's rules: the texts it shows after a game and its OK action.
#pragma once

#include <string>

#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

inline constexpr const char* kNoHighScoreMessage = "Sorry, you did not get a high score! Try again next time.";
inline constexpr const char* kHighScoreMessage = "Congratulations, you got a high score! Enter your name:";

// Everything the summary shows, for the form to copy into its controls.
struct SummaryTexts {
  std::string GameLabel;
  std::string LevelLabel;
  std::string ScoreLabel;
  std::string BonusLabel;
  std::string TotalLabel;
  std::string NameEdit;
  std::string MessageLabel;
  // The name field takes input only when the result earns a place.
  bool NameEditEnabled = false;
};

// The longest start of `name` (UTF-8) that the settings file reads back exactly as it is: no more
// bytes than it keeps of a value, cut between characters, never inside one.
std::string NameTheFileKeeps(const std::string& name);

// The show event: the finished game's figures, the last name entered and the verdict.
SummaryTexts SummaryFormShow(const GameState& g);

// The OK action: takes the name from the field, enables the main window, enters the result,
// repaints the main window, hides the summary, repaints again and shows the high scores; a result
// entered is then saved to the settings file as the close saves it.
void SumOKClick(GameState& g, const Seam& s, Forms& forms, const std::string& nameText);

}  // namespace stackle
