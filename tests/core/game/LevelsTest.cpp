// SPDX-License-Identifier: MIT
// Level-ups: one a minute, the gravity interval at four fifths with a floor of 4 ms, the flash.
#include <gtest/gtest.h>

#include "game/Levels.h"
#include "tests/support/FakeSeam.h"

namespace stackle::test {
namespace {

// Drives LevelUp on a Harness whose clock, timers, status texts, sounds and pit are fakes, and
// checks what each level-up leaves behind. Speeds runs one whole list of intervals for each
// starting difficulty, where an entry is Timer1's interval after that many level-ups. The other
// tests cover the minute timer that triggers a level-up, the flash, silence, the pause and the top
// level.
struct SpeedCase {
  const char* difficulty;
  std::vector<std::uint32_t> intervals;  // after each level-up
};

void PrintTo(const SpeedCase& k, std::ostream* out) { *out << k.difficulty; }

class Speeds : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(Speeds, EachLevelUpShortensTheIntervalToFourFifthsDownTo4Ms) {
  Harness h;
  h.g.Difficulty = GetParam().difficulty;
  h.NewGame(2);
  std::vector<std::uint32_t> seen;
  for (std::size_t i = 0; i < GetParam().intervals.size(); ++i) {
    // Without this step a restart at the 4 ms floor would give the same deadline as no restart,
    // and the check below could not tell them apart.
    h.loop.SetTicks(h.loop.Ticks() + 7);
    const std::uint32_t before = h.Timer1.Interval();
    const std::uint32_t deadline = h.timer1Clock.Deadline();
    LevelUp(h.g, h.seam);
    seen.push_back(h.Timer1.Interval());
    // The running gravity timer counts a new interval from now; at the floor it runs on.
    ASSERT_TRUE(h.timer1Clock.Armed());
    EXPECT_EQ(h.timer1Clock.Deadline(), h.Timer1.Interval() != before ? h.loop.Ticks() + h.Timer1.Interval() : deadline)
        << "level " << int{h.g.Level};
  }
  EXPECT_EQ(seen, GetParam().intervals);
  // A game starts at level 1, so the 22 entries of Easy end at "Level 23".
  EXPECT_EQ(h.status.text[0], "Level " + std::to_string(GetParam().intervals.size() + 1));
}

// The division by five comes first and drops its remainder, so intervals stay multiples of 4: 512
// / 5 = 102, times 4 = 408. From 4 the result would be 0, and the floor holds it at 4.
INSTANTIATE_TEST_SUITE_P(
    ThreeStarts, Speeds,
    ::testing::Values(
        SpeedCase{"Easy",
                  {800, 640, 512, 408, 324, 256, 204, 160, 128, 100, 80, 64, 48, 36, 28, 20, 16, 12, 8, 4, 4, 4}},
        SpeedCase{"Medium", {560, 448, 356, 284, 224, 176, 140, 112, 88, 68, 52, 40, 32, 24, 16, 12, 8, 4, 4, 4}},
        SpeedCase{"Hard", {400, 320, 256, 204, 160, 128, 100, 80, 64, 48, 36, 28, 20, 16, 12, 8, 4, 4, 4}}));

TEST(Levels, TheFirstLevelUpComesAMinuteAfterNewGame) {
  Harness h;
  h.NewGame(2);
  h.loop.Advance(59999);
  EXPECT_EQ(h.g.Level, 1);
  EXPECT_TRUE(h.sound.played.empty());
  h.loop.Advance(1);
  // Gravity has run for the whole minute too; a game that had ended would make the level checks
  // below meaningless.
  ASSERT_EQ(h.g.GameOver, 0);
  EXPECT_EQ(h.g.Level, 2);
  EXPECT_EQ(h.status.text[0], "Level 2");
  EXPECT_EQ(h.sound.played.back(), Effect::LevelSound);
  EXPECT_EQ(h.Timer1.Interval(), 800u);
  // The level timer runs on by itself: 60000 + 60000.
  EXPECT_EQ(h.levelClock.Deadline(), 120000u);
}

TEST(Levels, TheFlashInvertsEveryCellColumnByColumnUntilTheNextRedraw) {
  Harness h;
  h.NewGame(2, 3);
  // With this block the flash passes over blank, falling and settled cells alike.
  h.g.SettledCells[1][20] = 1;
  const int score = h.g.Score;
  h.pit.logCopies = true;
  h.ClearLog();
  LevelUp(h.g, h.seam);
  Log expected{"Sound LevelSound"};
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 20; ++r) expected.push_back("Invert " + std::to_string(c) + "," + std::to_string(r));
  }
  expected.insert(expected.end(), {"Status0 Level 2", "Timer1.Stop", "Timer1.Start"});
  EXPECT_EQ(h.log, expected);
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 20; ++r) EXPECT_TRUE(h.pit.Inverted(c, r));
  }
  EXPECT_EQ(h.Falling(), (std::vector<std::string>{"5,1", "6,1", "5,2", "6,2"}));
  EXPECT_EQ(h.Settled(), (std::vector<std::string>{"1,20"}));
  EXPECT_EQ(h.g.Score, score);

  // The flash changes only the picture, so the redraw of the next gravity step is enough to undo
  // it.
  h.GravityTick();
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 20; ++r) EXPECT_FALSE(h.pit.Inverted(c, r));
  }
}

TEST(Levels, WithSoundOffTheLevelRisesInSilence) {
  Harness h;
  h.g.SoundOn = 0;
  h.NewGame(2);
  LevelUp(h.g, h.seam);
  EXPECT_EQ(h.g.Level, 2);
  // The flash goes column by column, so [10,20] is its last cell.
  EXPECT_TRUE(h.pit.Inverted(10, 20));
  EXPECT_TRUE(h.sound.played.empty());
}

TEST(Levels, ALevelTickWhilePausedOnlyStopsTheLevelTimer) {
  Harness h;
  h.NewGame(2);
  h.g.Paused = 1;
  h.ClearLog();
  LevelUp(h.g, h.seam);
  EXPECT_EQ(h.log, (Log{"LevelTimer.Stop"}));
  EXPECT_EQ(h.g.Level, 1);
  EXPECT_EQ(h.Timer1.Interval(), 1000u);
  EXPECT_FALSE(h.pit.Inverted(5, 1));
}

TEST(Levels, TheLevelStopsAt255) {
  Harness h;
  h.NewGame(2);
  h.g.Level = 254;
  LevelUp(h.g, h.seam);
  // The first call reaches 255, and this one must neither pass it nor wrap round.
  LevelUp(h.g, h.seam);
  EXPECT_EQ(h.g.Level, 255);
  EXPECT_EQ(h.status.text[0], "Level 255");
}

}  // namespace
}  // namespace stackle::test
