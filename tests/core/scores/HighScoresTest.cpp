// SPDX-License-Identifier: MIT
// Tests of the value a game is ranked on, the test for a place and the entry into a table.
#include <gtest/gtest.h>

#include <limits>

#include "scores/HighScores.h"
#include "tests/support/TableHelpers.h"

namespace stackle::test {
namespace {

using Strings = std::vector<std::string>;
using ScoreList = std::vector<std::int32_t>;

// TotalScore works out Score + 2000 × Bonuses. As Bonuses is an 8-bit field, the bonus part runs
// from 0 to 255 × 2000 = 510000, so it cannot leave the 32-bit range by itself; only a score
// already near the top can.
TEST(TotalScore, AddsTwoThousandPerBonusLeft) {
  struct Case {
    std::int32_t score;
    std::uint8_t bonuses;
    std::int32_t total;
  };
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // The wrapped total is written from the bottom of the range: kMax + 1 is kMin, and the other
  // 1999 of the 2000 points count up from there. Written as kMax + 2000, the expected value would
  // itself overflow a signed constant, which does not compile as part of a braced constant.
  const Case cases[] = {
      {1200, 1, 3200},
      {1200, 0, 1200},  // every bonus spent: the rows alone count
      {0, 255, 510000},
      {kMax, 1, kMin + 1999},  // past the top it wraps as 32-bit arithmetic does
  };
  for (const Case& c : cases) {
    GameState g;
    g.Score = c.score;
    g.Bonuses = c.bonuses;
    // The braces turn the 8-bit count into an int, because a std::uint8_t goes to a stream as a
    // character and the message would show no number.
    EXPECT_EQ(TotalScore(g), c.total) << c.score << " + " << int{c.bonuses} << " bonuses";
  }
}

// The addresses are compared, not the contents: CurrentTable must point into the state it was
// given, since callers write through the result.
TEST(CurrentTable, IsTheTableOfTheExactDifficultyText) {
  GameState g;
  g.Difficulty = "Easy";
  EXPECT_EQ(CurrentTable(g), &g.EasyScores);
  g.Difficulty = "Medium";
  EXPECT_EQ(CurrentTable(g), &g.MedScores);
  g.Difficulty = "Hard";
  EXPECT_EQ(CurrentTable(g), &g.HardScores);
  // Each of these comes close to a valid text: wrong case, a prefix, a trailing blank, nothing at
  // all. None may fall back to some table; the answer is a null pointer, which a caller has to
  // expect.
  for (const char* other : {"hard", "Med", "Easy ", ""}) {
    g.Difficulty = other;
    EXPECT_EQ(CurrentTable(g), nullptr) << '"' << other << '"';
  }
}

// One finished game against one table: whether it earns a place, and the table afterwards.
struct EntryCase {
  const char* what;
  HighScoreTable before;
  std::int32_t score;
  std::uint8_t bonuses;
  // Besides the order, this list decides whether the game should have qualified: the test compares
  // it with the names before.
  Strings namesAfter;  // "New" is the player's entry
  ScoreList scoresAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EntryCase. Without it a failing case is printed as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.what; }

class TableEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(TableEntry, QualifiesExactlyWhenItIsEnteredWhereTheTableSays) {
  const EntryCase& c = GetParam();
  SCOPED_TRACE(c.what);
  for (const char* difficulty : {"Easy", "Medium", "Hard"}) {
    GameState g;
    g.Difficulty = difficulty;
    g.PlayerName = "New";
    g.Score = c.score;
    g.Bonuses = c.bonuses;
    *CurrentTable(g) = c.before;
    // A placed game always changes the names, because "New" stands in none of the tables before.
    // So the expected answer follows from the two lists and needs no field of its own.
    const bool changes = Names(c.before) != c.namesAfter;
    EXPECT_EQ(QualifiesForHighScore(g), changes) << difficulty;

    // The question has to come before the entry, which changes the table it is asked of. A total
    // of 0 beats -5 at rank 10, but once entered it only ties with itself there and would no
    // longer qualify.
    InsertHighScore(g);
    EXPECT_EQ(Names(*CurrentTable(g)), c.namesAfter) << difficulty;
    EXPECT_EQ(Scores(*CurrentTable(g)), c.scoresAfter) << difficulty;
    // The other two tables are not touched.
    for (const HighScoreTable* table : {&g.EasyScores, &g.MedScores, &g.HardScores}) {
      if (table != CurrentTable(g)) {
        // The state is new in each round, so a table that nobody wrote to still has ten empty
        // names.
        EXPECT_EQ(Names(*table), Strings(10, "")) << difficulty;
      }
    }
  }
}

// The rule behind the cases: the new entry goes in front of the first one with a strictly lower
// score, the rest move down a rank and the tenth drops out. With 500 against 900, 800, 700, 600,
// 500, 400, the 500 at rank 5 is not lower but the 400 at rank 6 is, so "New" takes rank 6 and J
// is lost.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableEntry,
    testing::Values(EntryCase{"a tie with the whole default table earns nothing", DefaultTable(), 100, 0,
                              Strings(10, "Blah"), ScoreList(10, 100)},
                    EntryCase{"one point more takes rank 1 and pushes one Blah out",
                              DefaultTable(),
                              101,
                              0,
                              {"New", "Blah", "Blah", "Blah", "Blah", "Blah", "Blah", "Blah", "Blah", "Blah"},
                              {101, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
                    EntryCase{"a tie keeps the older entry above the new one",
                              Table({900, 800, 700, 600, 500, 400, 300, 200, 100, 100}),
                              500,
                              0,
                              {"A", "B", "C", "D", "E", "New", "F", "G", "H", "I"},
                              {900, 800, 700, 600, 500, 500, 400, 300, 200, 100}},
                    EntryCase{"a table out of order is not sorted: the first lower score is replaced",
                              Table({50, 200, 180, 160, 140, 120, 100, 80, 60, 40}),
                              100,
                              0,
                              {"New", "A", "B", "C", "D", "E", "F", "G", "H", "I"},
                              {100, 50, 200, 180, 160, 140, 120, 100, 80, 60}},
                    EntryCase{"a total of 0 beats a negative score at the bottom",
                              Table({900, 800, 700, 600, 500, 400, 300, 200, 100, -5}),
                              0,
                              0,
                              {"A", "B", "C", "D", "E", "F", "G", "H", "I", "New"},
                              {900, 800, 700, 600, 500, 400, 300, 200, 100, 0}},
                    EntryCase{"bonuses left count: 1200 and one bonus rank as 3200",
                              Table({5000, 4000, 3000, 2000, 1000, 900, 800, 700, 600, 500}),
                              1200,
                              1,
                              {"A", "B", "New", "C", "D", "E", "F", "G", "H", "I"},
                              {5000, 4000, 3200, 3000, 2000, 1000, 900, 800, 700, 600}},
                    EntryCase{"below every entry earns nothing",
                              Table({900, 800, 700, 600, 500, 400, 300, 200, 100, 100}),
                              99,
                              0,
                              {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
                              {900, 800, 700, 600, 500, 400, 300, 200, 100, 100}}));

TEST(Entry, EntersTheNameAsTypedEvenWhenEmpty) {
  GameState g;
  g.Difficulty = "Easy";
  g.EasyScores = DefaultTable();
  g.Score = 5000;
  g.PlayerName = "";
  InsertHighScore(g);
  EXPECT_EQ(g.EasyScores[0].Name, "");
  EXPECT_EQ(g.EasyScores[0].Score, 5000);
}

// CurrentTable has no table for these texts, so both functions must cope with a null pointer: one
// says no, the other does nothing.
TEST(Entry, AnUnknownDifficultyEntersNothingWhateverTheScore) {
  for (const char* difficulty : {"hard", "Expert", ""}) {
    GameState g;
    g.Difficulty = difficulty;
    // All three tables are filled with scores of 100, which a million would beat, so an entry that
    // strayed into one of them would show up as a name other than "Blah".
    g.EasyScores = g.MedScores = g.HardScores = DefaultTable();
    g.Score = 1000000;
    g.PlayerName = "New";
    EXPECT_FALSE(QualifiesForHighScore(g)) << '"' << difficulty << '"';
    InsertHighScore(g);
    for (const HighScoreTable* table : {&g.EasyScores, &g.MedScores, &g.HardScores}) {
      EXPECT_EQ(Names(*table), Strings(10, "Blah")) << '"' << difficulty << '"';
    }
  }
}

}  // namespace
}  // namespace stackle::test
