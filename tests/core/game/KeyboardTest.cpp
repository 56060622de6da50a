// SPDX-License-Identifier: MIT
// The key frame: each key's action, the forced gravity step, keys with no game or while paused,
// and events that run at the frame's two points where messages are processed.
#include <gtest/gtest.h>

#include "game/GameControl.h"
#include "game/Keyboard.h"
#include "tests/support/FakeSeam.h"
#include "window/Pause.h"

namespace stackle::test {
namespace {

using Cells = std::vector<std::string>;
using CellList = std::vector<std::pair<int, int>>;

// Changes the falling cells alone: settled blocks stay, and the picture keeps showing the old
// piece until the next redraw.
void Place(Harness& h, const CellList& cells) {
  ClearFallingCells(h.g);
  for (const auto& [c, r] : cells) h.g.FallingCells[c][r] = 1;
}

// `after` is written the way Falling() lists cells: "column,row", row by row from the top and left
// to right within a row.
struct ShiftCase {
  const char* what;
  std::uint16_t key;
  CellList start;
  CellList settled;
  Cells after;
};

void PrintTo(const ShiftCase& k, std::ostream* out) { *out << k.what; }

class Shifts : public ::testing::TestWithParam<ShiftCase> {};

// The shift is all or nothing: one blocked cell keeps the whole piece where it was.
TEST_P(Shifts, MoveEveryCellOneColumnUnlessAWallOrABlockIsBeside) {
  const ShiftCase& k = GetParam();
  Harness h;
  h.NewGame(3, 2);
  Place(h, k.start);
  for (const auto& [c, r] : k.settled) h.g.SettledCells[c][r] = 1;
  h.ClearLog();
  h.Key(k.key);
  EXPECT_EQ(h.Falling(), k.after);
  // The pit is redrawn either way and shows the piece where it now is.
  for (const std::string& cell : k.after) {
    // Splits "column,row" at the comma, so "10,7" gives column 10 and row 7.
    const int c = std::stoi(cell.substr(0, cell.find(',')));
    const int r = std::stoi(cell.substr(cell.find(',') + 1));
    EXPECT_EQ(h.pit.At(c, r), CellBitmap::Piece2) << cell;
  }
  // Each redraw logs one preview entry, so a single entry since ClearLog means the frame drew the
  // pit once.
  EXPECT_EQ(Only(h.log, {"preview "}).size(), 1u);
}

// In the blocked cases one settled block lies directly beside one cell: [6,5] next to the bar's
// top, or [4,7] next to its lowest cell. The cases that pass put blocks diagonally or above
// instead, such as [7,8] and [6,4], which must not hold the piece back.
INSTANTIATE_TEST_SUITE_P(
    Cases, Shifts,
    ::testing::Values(
        ShiftCase{"right", KeyRight, {{5, 5}, {5, 6}, {5, 7}, {6, 7}}, {}, {"6,5", "6,6", "6,7", "7,7"}},
        ShiftCase{"right at the wall", KeyRight, {{9, 5}, {9, 6}, {9, 7}, {10, 7}}, {}, {"9,5", "9,6", "9,7", "10,7"}},
        ShiftCase{"right against one block",
                  KeyRight,
                  {{5, 5}, {5, 6}, {5, 7}, {6, 7}},
                  {{6, 5}},
                  {"5,5", "5,6", "5,7", "6,7"}},
        ShiftCase{"right over a block below",
                  KeyRight,
                  {{5, 5}, {5, 6}, {5, 7}, {6, 7}},
                  {{7, 8}, {6, 4}},
                  {"6,5", "6,6", "6,7", "7,7"}},
        ShiftCase{"left", KeyLeft, {{5, 5}, {5, 6}, {5, 7}, {6, 7}}, {}, {"4,5", "4,6", "4,7", "5,7"}},
        ShiftCase{"left at the wall", KeyLeft, {{1, 5}, {1, 6}, {1, 7}, {2, 7}}, {}, {"1,5", "1,6", "1,7", "2,7"}},
        ShiftCase{"left against one block",
                  KeyLeft,
                  {{5, 5}, {5, 6}, {5, 7}, {6, 7}},
                  {{4, 7}},
                  {"5,5", "5,6", "5,7", "6,7"}},
        ShiftCase{"left past a block at the foot's left",
                  KeyLeft,
                  {{5, 5}, {5, 6}, {5, 7}, {6, 7}},
                  {{4, 8}, {5, 4}},
                  {"4,5", "4,6", "4,7", "5,7"}}));

// The first key of a game forces no step, so the one row fallen here is Down's own.
TEST(Keys, DownMovesThePieceOneRowWithoutASound) {
  Harness h;
  h.NewGame(2, 1);
  h.Key(KeyDown);
  EXPECT_EQ(h.Falling(), (Cells{"5,2", "6,2", "5,3", "6,3"}));
  EXPECT_EQ(h.Screen(), ScreenOf({{2, "....11...."}, {3, "....11...."}}));
  EXPECT_TRUE(h.sound.played.empty());
}

// The square lands in the gap of a row that it completes. The row goes before the next piece
// enters, and the new piece is first drawn by the redraw after that.
TEST(Keys, DownOnTheFloorSettlesClearsAndSpawnsTheNextPieceUnseen) {
  Harness h;
  h.NewGame(2, 1, 6);
  // The string is row 20, open at columns 5 and 6. The square's lower half fills it, the row is
  // removed for 100 points, and the upper half moves from row 19 down to row 20.
  h.SetSettledBottom({"XXXX..XXXX"});
  Place(h, {{5, 19}, {6, 19}, {5, 20}, {6, 20}});
  // Draws count from 0: 2 gives colour 3 for the entering piece, and 0 makes shape 1 the next one.
  h.random.script = {2, 0};
  h.Key(KeyDown);
  EXPECT_EQ(h.g.Score, 100);
  EXPECT_EQ(h.Settled(), (Cells{"5,20", "6,20"}));
  EXPECT_EQ(h.Falling(), (Cells{"5,1", "5,2", "6,2", "6,3"})) << "shape 6 has entered";
  EXPECT_EQ(h.g.SpawnPending, 0);
  EXPECT_EQ(h.Screen(), ScreenOf({{20, "....##...."}}));
  EXPECT_EQ(h.preview.picture, 5) << "the preview still shows the shape that has just entered";
  // This key's redraw is the first to show the new piece, already shifted to column 6, and it
  // brings the preview up to date with shape 1.
  h.Key(KeyRight);
  EXPECT_EQ(h.Screen(), ScreenOf({{1, ".....3...."}, {2, ".....33..."}, {3, "......3..."}, {20, "....##...."}}));
  EXPECT_EQ(h.preview.picture, 0);
}

// Two games with the same start are compared: one Space in the first must settle the piece in the
// same cells as repeated Down keys in the second.
TEST(Keys, SpaceSoundsFirstThenDropsRowByRowToWhereDownWouldLandIt) {
  Harness space;
  Harness down;
  for (Harness* h : {&space, &down}) {
    h->NewGame(3, 2, 2);
    // The strings are rows 17 to 20, so the blocks stand at [5,17] and [5,18]. The piece's lowest
    // row goes from 3 to 16 before the bar meets them, a fall of 13 rows.
    h->SetSettledBottom({"....X.....", "....X.....", "..........", ".........."});
    h->ClearLog();
  }
  // The Down loop that follows runs while the settled count is still 2, the blocks placed above;
  // it ends once the piece has joined them.
  space.Key(KeySpace);
  while (down.g.SpawnPending == 0 && down.Settled().size() == 2) down.Key(KeyDown);
  EXPECT_EQ(space.Settled(), down.Settled());
  EXPECT_EQ(space.Settled(), (Cells{"5,14", "5,15", "5,16", "6,16", "5,17", "5,18"}));
  EXPECT_EQ(space.log.front(), "Sound DropSound");
  EXPECT_EQ(space.sound.played, (std::vector<Effect>{Effect::DropSound}));
  // One redraw per row fallen, one for the landing, one for the frame's tail.
  EXPECT_EQ(Only(space.log, {"preview "}).size(), 13u + 1u + 1u);
  // The piece entered at the landing's redraw, so the tail's redraw shows it.
  EXPECT_EQ(space.Falling(), (Cells{"5,1", "6,1", "5,2", "6,2"}));
  EXPECT_EQ(space.pit.At(5, 1), space.g.CurrentPieceBitmap);
  EXPECT_EQ(space.g.Score, 0);
}

// The square already rests on the floor, so Space has no row to drop it through and goes straight
// to settling it.
TEST(Keys, SpaceWithSoundOffIsSilentAndOnAPieceThatCannotFallSettlesItInPlace) {
  Harness h;
  h.g.SoundOn = 0;
  h.NewGame(2, 1);
  Place(h, {{5, 19}, {6, 19}, {5, 20}, {6, 20}});
  h.Key(KeySpace);
  EXPECT_EQ(h.Settled(), (Cells{"5,19", "6,19", "5,20", "6,20"}));
  EXPECT_TRUE(h.sound.played.empty());
}

// `bonuses` is the count before the key and `bonusesAfter` the count expected once its frame is
// over.
struct ExchangeCase {
  std::uint16_t key;
  int bonuses;
  bool exchanged;
  int bonusesAfter;
};

void PrintTo(const ExchangeCase& k, std::ostream* out) {
  *out << (k.key == KeyEnter ? "Enter" : "C") << " with " << k.bonuses << (k.bonuses == 1 ? " bonus" : " bonuses");
}

class Exchange : public ::testing::TestWithParam<ExchangeCase> {};

// The falling piece is a bar low in the pit; the next shape is the square.
TEST_P(Exchange, ReplacesThePieceByTheNextOneAtTheTop) {
  const ExchangeCase& k = GetParam();
  Harness h;
  h.NewGame(1, 1, 2);
  Place(h, {{2, 10}, {2, 11}, {2, 12}, {2, 13}});
  h.g.Bonuses = static_cast<std::uint8_t>(k.bonuses);
  // The draws make colour 4 for the piece that enters and shape 7 for the one after it. The
  // entering shape is not drawn: it is the square already waiting as NextShape.
  h.random.script = {3, 6};
  h.ClearLog();
  h.Key(k.key);
  if (k.exchanged) {
    EXPECT_EQ(h.Falling(), (Cells{"5,1", "6,1", "5,2", "6,2"}));
    EXPECT_EQ(h.g.PieceShape, 2);
    EXPECT_EQ(h.g.NextShape, 7);
    EXPECT_EQ(h.Screen(), ScreenOf({{1, "....44...."}, {2, "....44...."}}));
    // The bonus text is written on each exchange, even by C, which leaves the number as it was.
    EXPECT_EQ(Only(h.log, {"Status2"}), (Log{"Status2 Bonuses: " + std::to_string(k.bonusesAfter)}));
  } else {
    EXPECT_EQ(h.Falling(), (Cells{"2,10", "2,11", "2,12", "2,13"}));
    EXPECT_TRUE(Only(h.log, {"Status"}).empty());
    EXPECT_EQ(Only(h.log, {"preview "}).size(), 1u) << "the pit is redrawn all the same";
  }
  EXPECT_EQ(h.g.Bonuses, k.bonusesAfter);
}

// Enter pays one bonus for the exchange, 3 to 2, and does nothing at 0. C exchanges for free, so
// it works at 0 and leaves 3 at 3.
INSTANTIATE_TEST_SUITE_P(EnterAndC, Exchange,
                         ::testing::Values(ExchangeCase{KeyEnter, 0, false, 0}, ExchangeCase{KeyEnter, 3, true, 2},
                                           ExchangeCase{KeyC, 0, true, 0}, ExchangeCase{KeyC, 3, true, 3}));

// The log ends with the gravity timer started again, so even a key with no action puts the next
// tick a full interval away.
TEST(Keys, AKeyWithNoActionOnlyRedraws) {
  Harness h;
  h.NewGame(2, 1);
  h.ClearLog();
  h.Key('A');
  EXPECT_EQ(h.Falling(), (Cells{"5,1", "6,1", "5,2", "6,2"}));
  EXPECT_EQ(h.log,
            (Log{"Timer1.Stop", "Timer1.Start", "Timer1.Stop", "preview 0", "previewpanel.Show", "Timer1.Start"}));
}

// A forced step is due: the last one was a full interval ago. The bar stands in column 3, rows 5
// to 8; the next shape is the bar too.
struct ForcedCase {
  const char* what;
  std::uint16_t key;
  Cells after;
};

void PrintTo(const ForcedCase& k, std::ostream* out) { *out << k.what; }

class ForcedStepKeys : public ::testing::TestWithParam<ForcedCase> {};

TEST_P(ForcedStepKeys, FallOneRowAfterTheKeysActionUnlessTheKeyIsExempt) {
  Harness h;
  h.NewGame(1, 1, 1);
  Place(h, {{3, 5}, {3, 6}, {3, 7}, {3, 8}});
  // Gives Enter a bonus to spend; with none it would not exchange the piece.
  h.g.Bonuses = 1;
  // Puts the last step at tick 0 with its count valid. The clock then reads 1000, exactly one Easy
  // interval later, so a step is due at this key.
  h.g.StepTickStale = 0;
  h.g.LastStepTick = 0;
  h.loop.SetTicks(1000);
  h.random.script = {0, 1};
  h.Key(GetParam().key);
  EXPECT_EQ(h.Falling(), GetParam().after);
}

// Right, Left, Up, C and A act first and then fall a row: Up turns the bar flat in row 6 and the
// step takes it to row 7. Down moves one row rather than two, and after Enter and Space the new
// bar stays in rows 1 to 4, so those three are exempt.
INSTANTIATE_TEST_SUITE_P(Keys, ForcedStepKeys,
                         ::testing::Values(ForcedCase{"Right", KeyRight, {"4,6", "4,7", "4,8", "4,9"}},
                                           ForcedCase{"Left", KeyLeft, {"2,6", "2,7", "2,8", "2,9"}},
                                           ForcedCase{"Up", KeyUp, {"1,7", "2,7", "3,7", "4,7"}},
                                           ForcedCase{"C", KeyC, {"5,2", "5,3", "5,4", "5,5"}},
                                           ForcedCase{"A", 'A', {"3,6", "3,7", "3,8", "3,9"}},
                                           ForcedCase{"Down", KeyDown, {"3,6", "3,7", "3,8", "3,9"}},
                                           ForcedCase{"Enter", KeyEnter, {"5,1", "5,2", "5,3", "5,4"}},
                                           ForcedCase{"Space", KeySpace, {"5,1", "5,2", "5,3", "5,4"}}));

// The block at [7,1] stops the shift while the square is in row 1, then the square falls in
// columns 5 and 6. With the fall first, it would have cleared the block and ended in columns 6 and
// 7.
TEST(ForcedStep, RightWhenDueShiftsFirstThenFalls) {
  Harness h;
  h.NewGame(2, 1);
  h.g.StepTickStale = 0;
  h.g.LastStepTick = 0;
  h.g.SettledCells[7][1] = 1;  // blocks the shift before the fall, not one after it
  h.loop.SetTicks(1000);
  h.Key(KeyRight);
  EXPECT_EQ(h.Falling(), (Cells{"5,2", "6,2", "5,3", "6,3"}));
}

// `last` is the tick the count runs from and `now` the tick at which the key arrives; `due` tells
// whether the 1000 ms interval has passed between them.
struct DueCase {
  const char* what;
  std::uint32_t last;
  std::uint32_t now;
  bool due;
};

void PrintTo(const DueCase& k, std::ostream* out) { *out << k.what; }

class Due : public ::testing::TestWithParam<DueCase> {};

// The difference is taken modulo 2^32: 0x2E8 - 0xFFFFFF00 is 0x3E8, or 1000, and so due, while
// 0x2E7 gives 999. It must also be read as signed: 4990 - 5000 is -10, not due, where an unsigned
// value would be huge.
TEST_P(Due, WhenAFullIntervalHasPassedCountedOn32BitsThatWrap) {
  Harness h;
  h.NewGame(2, 1);
  h.g.StepTickStale = 0;
  h.g.LastStepTick = GetParam().last;
  h.loop.SetTicks(GetParam().now);
  h.Key('A');
  EXPECT_EQ(h.Falling().front(), GetParam().due ? "5,2" : "5,1");
  // A forced step marks the count stale and leaves LastStepTick alone; it is the following key
  // that stores a new tick.
  EXPECT_EQ(h.g.StepTickStale, GetParam().due ? 1 : 0);
  EXPECT_EQ(h.g.LastStepTick, GetParam().last) << "only the key after a forced step reads the clock";
}

INSTANTIATE_TEST_SUITE_P(Cases, Due,
                         ::testing::Values(DueCase{"one interval", 2000, 3000, true},
                                           DueCase{"just short", 2000, 2999, false},
                                           DueCase{"long rest", 2000, 90000, true},
                                           DueCase{"across the wrap", 0xFFFFFF00u, 0x2E8u, true},
                                           DueCase{"across the wrap, short", 0xFFFFFF00u, 0x2E7u, false},
                                           DueCase{"the clock behind the last step", 5000, 4990, false}));

TEST(ForcedStep, TheFirstKeyOfAGameNeverStepsAndAfterAStepTheNextKeyRestartsTheCount) {
  Harness h;
  h.NewGame(2, 1);
  h.loop.SetTicks(5000);  // the timer did not get to tick
  // New Game left the count stale, so this key stores 5000 and does not step, although far more
  // than an interval has gone by.
  h.Key('A');
  EXPECT_EQ(h.Falling().front(), "5,1");
  EXPECT_EQ(h.g.LastStepTick, 5000u);
  EXPECT_EQ(h.g.StepTickStale, 0);

  h.loop.SetTicks(6000);
  // 6000 - 5000 is a full interval, so the piece steps to row 2 and the count goes stale again.
  h.Key('A');
  EXPECT_EQ(h.Falling().front(), "5,2");
  EXPECT_EQ(h.g.StepTickStale, 1);

  h.loop.SetTicks(6500);
  h.Key('A');  // reads the clock: the next step is due a full interval from here
  EXPECT_EQ(h.g.LastStepTick, 6500u);
  h.loop.SetTicks(7499);
  // 7499 - 6500 is 999, one short. Counted from the step at 6000 it would already be due.
  h.Key('A');
  EXPECT_EQ(h.Falling().front(), "5,2");
  h.loop.SetTicks(7500);
  h.Key('A');
  EXPECT_EQ(h.Falling().front(), "5,3");
}

TEST(ForcedStep, KeysFasterThanTheIntervalStillLetThePieceFallOnceAnInterval) {
  Harness h;
  h.NewGame(1, 1);
  Place(h, {{9, 2}, {9, 3}, {9, 4}, {9, 5}});
  // Left held down, repeating every 300 ms: the gravity timer never gets to tick.
  std::vector<std::string> tops;
  // The key at 300 stores the clock. At 1200 just 900 ms have passed; at 1500 it is 1200, so the
  // bar shifts to column 4 and falls to row 3. The key at 1800 restarts the count, and 2400 is 600
  // ms after it, too soon for another step.
  for (int i = 0; i < 8; ++i) {
    h.loop.Advance(300);
    h.Key(KeyLeft);
    tops.push_back(h.Falling().front());
  }
  EXPECT_EQ(tops, (Cells{"8,2", "7,2", "6,2", "5,2", "4,3", "3,3", "2,3", "1,3"}));
}

// Gravity ticks do not touch LastStepTick. Three of them take the bar from row 1 to row 4 while
// the count still runs from 0, so at 3000 the key shifts it to column 6 and forces it on to row 5.
TEST(ForcedStep, AfterARestWithTicksTheNextKeyStepsAtOnce) {
  Harness h;
  h.NewGame(1, 1);
  h.Key('A');  // reads the clock at 0
  h.loop.Advance(3000);
  EXPECT_EQ(h.Falling().front(), "5,4");
  h.Key(KeyRight);
  EXPECT_EQ(h.Falling().front(), "6,5");
}

TEST(Keys, WhilePausedNoKeyMovesThePieceOrForcesAStep) {
  for (std::uint16_t key : {KeyRight, KeyLeft, KeyUp, KeyDown, KeySpace, KeyEnter, KeyC}) {
    // A new harness for each key keeps one key's effects out of the next check.
    Harness h;
    h.NewGame(3, 1);
    // With a bonus in hand, the pause is what keeps Enter from exchanging the piece.
    h.g.Bonuses = 1;
    Pause1Click(h.g, h.seam);
    h.loop.SetTicks(100000);
    h.Key(key);
    EXPECT_EQ(h.Falling(), (Cells{"5,1", "5,2", "5,3", "6,3"})) << key;
    EXPECT_TRUE(h.Settled().empty()) << key;
    EXPECT_EQ(h.Screen(), ScreenOf()) << key;
    EXPECT_EQ(h.g.Bonuses, 1) << key;
    EXPECT_TRUE(h.sound.played.empty()) << key;
  }
}

TEST(Keys, WithNoGameAKeyRedrawsThePitAndChangesNothingElse) {
  Harness h;
  // In a running game C exchanges the piece even without a bonus, so the empty list of draws below
  // shows that no piece was made.
  h.Key(KeyC);
  EXPECT_EQ(h.Screen(), ScreenOf());
  EXPECT_TRUE(h.Falling().empty());
  EXPECT_EQ(h.preview.picture, -1);
  EXPECT_FALSE(h.Timer1.Enabled());
  EXPECT_TRUE(h.random.ranges.empty());

  // After a game that ended by itself the last spawned piece is still drawn.
  h.NewGame(2, 1, 1);
  // The block under the spawn place makes the square settle in rows 1 and 2 at the tick. The next
  // square then has no free place to enter, which ends the game without Stop Game.
  h.g.SettledCells[5][3] = 1;
  h.GravityTick();
  ASSERT_EQ(h.g.GameOver, 1);
  h.window.SetInputEnabled(true);
  const auto falling = h.Falling();
  h.ClearLog();
  h.loop.SetTicks(h.loop.Ticks() + 5000);
  h.Key(KeyDown);
  EXPECT_EQ(h.Falling(), falling);
  // Not even the timer or the preview is touched, unlike a key during a game.
  EXPECT_EQ(h.log, (Log{}));
  EXPECT_EQ(h.pit.At(5, 1), h.g.CurrentPieceBitmap);
  EXPECT_FALSE(h.Timer1.Enabled());
}

// Re-entry: events that are pending when the key arrives run before its action; events that come
// in during it run at the end of the frame.
TEST(KeyFrame, AGravityTickPendingAtTheKeyRunsBeforeItsAction) {
  // The tick first drops the square to rows 19 and 20, where [7,20] is beside it. Had Right gone
  // first, the square would have moved to columns 6 and 7 and then come to rest on that block.
  Harness h;
  h.NewGame(2, 1);
  Place(h, {{5, 18}, {6, 18}, {5, 19}, {6, 19}});
  h.g.SettledCells[7][20] = 1;
  h.loop.Post([&] { h.timer1Clock.Fire(); });
  h.Key(KeyRight);
  // Fallen first, the piece has the block beside it and cannot shift.
  EXPECT_EQ(h.Falling(), (Cells{"5,19", "6,19", "5,20", "6,20"}));
}

TEST(KeyFrame, AKeyPendingAtTheKeyRunsItsWholeFrameFirst) {
  Harness h;
  h.NewGame(1, 1);
  Place(h, {{10, 5}, {10, 6}, {10, 7}, {10, 8}});
  h.ClearLog();
  // The posted key runs as a frame nested inside the Right key's frame. Left takes the bar to
  // column 9 and Right brings it back to 10. In the other order Right would fail at the wall and
  // the bar would end at 9.
  h.loop.Post([&] { h.Key(KeyLeft); });
  h.Key(KeyRight);
  EXPECT_EQ(h.Falling().front(), "10,5") << "left, then right: back at the wall";
  EXPECT_EQ(Only(h.log, {"preview "}).size(), 2u) << "two frames, each with its redraw";
}

// The pending key forces a step; this key's frame then reads the clock afresh rather than
// forcing a second step against the old count.
TEST(KeyFrame, AStepForcedByAPendingKeyIsCountedFromThisKey) {
  // The nested key steps the square to row 2 and marks the count stale. The outer key has to look
  // at that mark after processing messages: it then stores 1000 and clears the mark, where the old
  // count of 0 would force a second step to row 3.
  Harness h;
  h.NewGame(2, 1);
  h.g.StepTickStale = 0;
  h.g.LastStepTick = 0;
  h.loop.SetTicks(1000);
  h.loop.Post([&] { h.Key('A'); });
  h.Key('A');
  EXPECT_EQ(h.Falling(), (Cells{"5,2", "6,2", "5,3", "6,3"}));
  EXPECT_EQ(h.g.LastStepTick, 1000u);
  EXPECT_EQ(h.g.StepTickStale, 0);
}

TEST(KeyFrame, ATickThatComesInDuringTheKeyRunsAfterItsRedraw) {
  Harness h;
  h.NewGame(2, 1);
  // The 2 picks the second point, after the action and its redraw. Right has moved the square to
  // columns 6 and 7 by then, and the tick lowers it from there and draws it again.
  h.loop.PostAtProcessing(2, [&] { h.timer1Clock.Fire(); });
  h.Key(KeyRight);
  EXPECT_EQ(h.Falling(), (Cells{"6,2", "7,2", "6,3", "7,3"}));
  EXPECT_EQ(h.Screen(), ScreenOf({{2, ".....11..."}, {3, ".....11..."}}));
  EXPECT_TRUE(h.Timer1.Enabled());
}

// The pause stops the timer, but the frame still has its last step to run. The Paused flag
// survives that, so the next tick moves nothing and stops both timers again.
TEST(KeyFrame, APauseThatComesInDuringTheKeyIsKeptByTheNextTick) {
  Harness h;
  h.NewGame(2, 1);
  h.loop.PostAtProcessing(2, [&] { Pause1Click(h.g, h.seam); });
  h.Key(KeyRight);
  EXPECT_EQ(h.g.Paused, 1);
  EXPECT_EQ(h.Screen(), ScreenOf());
  EXPECT_TRUE(h.Timer1.Enabled()) << "the frame's last step starts the gravity timer again";
  h.GravityTick();
  EXPECT_EQ(h.Falling(), (Cells{"6,1", "7,1", "6,2", "7,2"}));
  EXPECT_EQ(h.Screen(), ScreenOf());
  EXPECT_TRUE(h.pausePanel.Visible());
  EXPECT_FALSE(h.Timer1.Enabled());
  EXPECT_FALSE(h.LevelTimer.Enabled());
}

// Stop Game empties the falling cells before the key acts, so Right finds nothing to shift. Stop
// Game draws nothing itself; the blank pit comes from the key's redraw. With the game over, the
// frame does not start the gravity timer again.
TEST(KeyFrame, AStopGamePendingAtTheKeyLeavesTheKeyNothingToMove) {
  Harness h;
  h.NewGame(2, 1);
  h.loop.Post([&] { StopGame1Click(h.g, h.seam); });
  h.Key(KeyRight);
  EXPECT_TRUE(h.Falling().empty());
  EXPECT_EQ(h.Screen(), ScreenOf());
  EXPECT_FALSE(h.Timer1.Enabled());
  EXPECT_EQ(h.dialogs.summaries, 1);
}

}  // namespace
}  // namespace stackle::test
