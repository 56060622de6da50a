// SPDX-License-Identifier: MIT
// Tests of what the high scores dialog shows as it opens and as its radio buttons switch tables.
#include <gtest/gtest.h>

#include <limits>

#include "scores/HighScoresForm.h"
#include "tests/support/FakeForms.h"
#include "tests/support/FakeSeam.h"
#include "tests/support/TableHelpers.h"

namespace stackle::test {
namespace {

using Strings = std::vector<std::string>;

// Checks the high scores dialog through its view alone: tables become texts, openings follow the
// difficulty, and radio clicks switch tables until the next opening. The fixture's state and view
// last through a test, so a later step starts from what an earlier one left showing. The closing
// test instead reads the order of calls from a shared log.
std::vector<std::string> AsVector(const std::array<std::string, 10>& texts) { return {texts.begin(), texts.end()}; }

TEST(ShowTable, WritesNamesAsStoredAndScoresInDecimalWithTheirSign) {
  // The smallest 32-bit value has no positive counterpart, so formatting that negates the number
  // first would overflow here.
  HighScoreTable table = Table({900, 800, 700, 600, 500, 400, 300, 0, -5, std::numeric_limits<std::int32_t>::min()});
  table[1].Name = "";
  table[2].Name = "Ann & Bob";
  const TableTexts texts = ShowTable(table);
  EXPECT_EQ(AsVector(texts.Names), (Strings{"A", "", "Ann & Bob", "D", "E", "F", "G", "H", "I", "J"}));
  EXPECT_EQ(AsVector(texts.Scores),
            (Strings{"900", "800", "700", "600", "500", "400", "300", "0", "-5", "-2147483648"}));
}

// Three tables told apart by their rank-1 names.
class Opening : public testing::Test {
 protected:
  Opening() {
    // All three tables start out equal, so only the rank 1 names set below can show which one is
    // on view.
    g.EasyScores = g.MedScores = g.HardScores = DefaultTable();
    g.EasyScores[0].Name = "easy one";
    g.MedScores[0].Name = "medium one";
    g.HardScores[0].Name = "hard one";
  }
  GameState g;
  HighScoresView view;
};

TEST_F(Opening, SelectsTheTableAndRadioOfTheDifficulty) {
  const struct {
    const char* difficulty;
    const char* rank1;
    ScoreRadio radio;
  } cases[] = {{"Easy", "easy one", ScoreRadio::EasyRadio},
               {"Medium", "medium one", ScoreRadio::MediumRadio},
               {"Hard", "hard one", ScoreRadio::HardRadio}};
  for (const auto& c : cases) {
    g.Difficulty = c.difficulty;
    HighScoresFormShow(g, view);
    EXPECT_EQ(view.Table.Names[0], c.rank1);
    // Rank 10 holds 100 in each table, so this checks that the scores are filled to the last row,
    // not which table was chosen.
    EXPECT_EQ(view.Table.Scores[9], "100");
    EXPECT_EQ(view.Selected, c.radio);
  }
}

TEST_F(Opening, AnUnknownDifficultyChangesNothing) {
  // Difficulty names match by exact case: "hard" selects nothing, although "Hard" would.
  g.Difficulty = "hard";
  HighScoresFormShow(g, view);
  // The first opening still shows the design text and no radio button is selected.
  EXPECT_EQ(AsVector(view.Table.Names), Strings(10, "Name1"));
  EXPECT_EQ(AsVector(view.Table.Scores), Strings(10, "Name1"));
  EXPECT_FALSE(view.Selected.has_value());

  // After a valid opening, an unknown name must keep the table and radio already shown, not return
  // to the design text.
  g.Difficulty = "Medium";
  HighScoresFormShow(g, view);
  g.Difficulty = "Expert";
  HighScoresFormShow(g, view);
  EXPECT_EQ(view.Table.Names[0], "medium one");
  EXPECT_EQ(view.Selected, ScoreRadio::MediumRadio);
}

TEST_F(Opening, RadioClicksSwitchTablesAndReopeningReturnsToTheDifficulty) {
  g.Difficulty = "Medium";
  HighScoresFormShow(g, view);
  EasyRadioClick(g, view);
  EXPECT_EQ(view.Table.Names[0], "easy one");
  EXPECT_EQ(view.Selected, ScoreRadio::EasyRadio);
  HardRadioClick(g, view);
  EXPECT_EQ(view.Table.Names[0], "hard one");
  EXPECT_EQ(view.Selected, ScoreRadio::HardRadio);
  MediumRadioClick(g, view);
  EXPECT_EQ(view.Table.Names[0], "medium one");

  // Clicks leave the difficulty at Medium, so reopening drops the Hard table chosen here.
  HardRadioClick(g, view);
  HighScoresFormShow(g, view);
  EXPECT_EQ(view.Table.Names[0], "medium one");
  EXPECT_EQ(view.Selected, ScoreRadio::MediumRadio);
}

TEST(HighScoresOk, EnablesAndRepaintsTheMainWindowThenHides) {
  Harness h;
  // The forms write to the harness's own log, which puts window and form calls in one sequence
  // whose order can be compared.
  FakeForms forms{h.log};
  h.window.inputEnabled = false;
  h.window.onPaint = nullptr;
  h.ClearLog();
  Button1Click(h.seam, forms);
  EXPECT_EQ(h.log, (Strings{"Input on", "Window.Repaint", "Hide HighScores"}));
  EXPECT_TRUE(h.window.inputEnabled);
}

}  // namespace
}  // namespace stackle::test
