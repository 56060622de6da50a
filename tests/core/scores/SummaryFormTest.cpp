// SPDX-License-Identifier: MIT
// Tests of what the game summary shows after a game and of what its OK action does, in order.
#include <gtest/gtest.h>

#include "scores/SummaryForm.h"
#include "tests/support/FakeForms.h"
#include "tests/support/FakeSeam.h"
#include "tests/support/TableHelpers.h"
#include "tests/support/TempFolder.h"

namespace stackle::test {
namespace {

using Strings = std::vector<std::string>;

// The summary as the end of a game opens it: default tables, the main window disabled.
class Summary : public testing::Test {
 protected:
  Summary() {
    h.g.EasyScores = h.g.MedScores = h.g.HardScores = DefaultTable();
    h.g.PlayerName = "Ann";
    h.window.inputEnabled = false;
  }
  // The figures a finished game leaves behind.
  void Finished(const char* difficulty, std::uint8_t level, std::int32_t score, std::uint8_t bonuses) {
    h.g.Difficulty = difficulty;
    h.g.Level = level;
    h.g.Score = score;
    h.g.Bonuses = bonuses;
  }
  Harness h;
  FakeForms forms{h.log};
};

TEST_F(Summary, StopRightAfterNewGameShowsZerosAndNoPlace) {
  Finished("Easy", 1, 0, 0);
  const SummaryTexts texts = SummaryFormShow(h.g);
  EXPECT_EQ(texts.GameLabel, "Game: Easy");
  EXPECT_EQ(texts.LevelLabel, "Level: 1");
  EXPECT_EQ(texts.ScoreLabel, "Score: 0");
  EXPECT_EQ(texts.BonusLabel, "Bonus: 0 x 2000");
  EXPECT_EQ(texts.TotalLabel, "Total Score: 0");
  EXPECT_EQ(texts.NameEdit, "Ann");
  EXPECT_EQ(texts.MessageLabel, "Sorry, you did not get a high score! Try again next time.");
  EXPECT_FALSE(texts.NameEditEnabled);
}

TEST_F(Summary, AQualifyingGameAsksForTheNameAndShowsByteCountersAsNumbers) {
  Finished("Hard", 255, 1200, 2);
  const SummaryTexts texts = SummaryFormShow(h.g);
  EXPECT_EQ(texts.GameLabel, "Game: Hard");
  EXPECT_EQ(texts.LevelLabel, "Level: 255");
  EXPECT_EQ(texts.ScoreLabel, "Score: 1200");
  EXPECT_EQ(texts.BonusLabel, "Bonus: 2 x 2000");
  EXPECT_EQ(texts.TotalLabel, "Total Score: 5200");
  EXPECT_EQ(texts.MessageLabel, "Congratulations, you got a high score! Enter your name:");
  EXPECT_TRUE(texts.NameEditEnabled);
}

TEST_F(Summary, AnUnknownDifficultyIsShownAsItIsAndNeverEarnsAPlace) {
  Finished("Expert", 9, 900000, 40);
  const SummaryTexts texts = SummaryFormShow(h.g);
  EXPECT_EQ(texts.GameLabel, "Game: Expert");
  EXPECT_EQ(texts.MessageLabel, kNoHighScoreMessage);
  EXPECT_FALSE(texts.NameEditEnabled);

  SumOKClick(h.g, h.seam, forms, texts.NameEdit);
  for (const HighScoreTable* table : {&h.g.EasyScores, &h.g.MedScores, &h.g.HardScores}) {
    EXPECT_EQ(Names(*table), Strings(10, "Blah"));
  }
}

TEST_F(Summary, OkEnablesTheWindowEntersTheResultThenSwapsTheDialogs) {
  Finished("Hard", 3, 4000, 0);
  // What the main window's repaint sees of the table: the entry is in before the first repaint.
  h.window.onPaint = [this] { h.log.push_back("rank 1: " + h.g.HardScores[0].Name); };
  h.ClearLog();

  SumOKClick(h.g, h.seam, forms, "Zoe");

  EXPECT_EQ(h.log, (Strings{"Input on", "Window.Repaint", "rank 1: Zoe", "Hide Summery", "Window.Repaint",
                            "rank 1: Zoe", "Show HighScores"}));
  EXPECT_TRUE(h.window.inputEnabled);
  EXPECT_EQ(h.g.PlayerName, "Zoe");
  EXPECT_EQ(h.g.HardScores[0].Score, 4000);
  EXPECT_EQ(h.g.HardScores[1].Name, "Blah");
  // The next summary offers the name just typed.
  EXPECT_EQ(SummaryFormShow(h.g).NameEdit, "Zoe");
}

TEST_F(Summary, OkWithoutAPlaceKeepsTheNameAndStillOpensTheHighScores) {
  Finished("Easy", 1, 0, 0);
  h.ClearLog();
  // The disabled field still holds what the show event put there.
  SumOKClick(h.g, h.seam, forms, SummaryFormShow(h.g).NameEdit);
  EXPECT_EQ(h.g.PlayerName, "Ann");
  EXPECT_EQ(Names(h.g.EasyScores), Strings(10, "Blah"));
  EXPECT_TRUE(h.window.inputEnabled);
  EXPECT_EQ(h.log.back(), "Show HighScores");
}

TEST_F(Summary, AnErasedNameEntersAnEmptyNameAndBecomesThePlayerName) {
  Finished("Medium", 2, 700, 0);
  SumOKClick(h.g, h.seam, forms, "");
  EXPECT_EQ(h.g.PlayerName, "");
  EXPECT_EQ(h.g.MedScores[0].Name, "");
  EXPECT_EQ(h.g.MedScores[0].Score, 700);
}

TEST_F(Summary, APlaceEarnedIsSavedAtOnceKeepingWhatElseTheFileHolds) {
  TempFolder folder;
  WriteBytes(folder / "Stackle.ini", "[Settings]\nDifficulty=Hard\n[Other]\nKept=yes\n");
  h.g.SettingsFile = folder / "Stackle.ini";
  h.g.SettingsRead = SettingsOnDisk::Read;
  Finished("Hard", 3, 4000, 0);
  SumOKClick(h.g, h.seam, forms, "Zoe");
  const std::string saved = ReadBytes(folder / "Stackle.ini");
  EXPECT_NE(saved.find("Name1=Zoe"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Score1=4000"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Kept=yes"), std::string::npos) << saved;

  // A game without a place leaves the file as it is until the close.
  std::filesystem::remove(folder / "Stackle.ini");
  Finished("Hard", 1, 0, 0);
  SumOKClick(h.g, h.seam, forms, "Zoe");
  EXPECT_FALSE(std::filesystem::exists(folder / "Stackle.ini"));
}

}  // namespace
}  // namespace stackle::test
