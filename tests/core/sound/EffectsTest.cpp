// SPDX-License-Identifier: MIT
// Every moment that sounds an effect, through the game's own paths: heard only when Sound is 1.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <tuple>

#include "game/Keyboard.h"
#include "tests/support/FakeSeam.h"
#include "window/Pause.h"

namespace stackle::test {
namespace {

struct Moment {
  const char* name;
  std::function<void(Harness&)> happen;
  std::vector<Effect> heard;
};

// The bottom `rows` rows full but for column 5, and an upright bar in column 5 that lands there at
// the next gravity tick.
void BarIntoGap(Harness& h, int rows) {
  h.NewGame(1, 1, 2);
  for (int r = 21 - rows; r <= 20; ++r) {
    for (int c = 1; c <= 10; ++c) h.g.SettledCells[c][r] = c == 5 ? 0 : 1;
  }
  h.SetFalling({{5, 17}, {5, 18}, {5, 19}, {5, 20}});
}

const Moment kMoments[] = {
    {"OneRow",
     [](Harness& h) {
       BarIntoGap(h, 1);
       h.GravityTick();
     },
     {Effect::LinesSound}},
    {"ThreeRows",
     [](Harness& h) {
       BarIntoGap(h, 3);
       h.GravityTick();
     },
     {Effect::LinesSound}},
    {"FourRows",
     [](Harness& h) {
       BarIntoGap(h, 4);
       h.GravityTick();
     },
     {Effect::ThemeSound}},
    {"LevelUp",
     [](Harness& h) {
       h.NewGame(1);
       h.levelClock.Fire();
     },
     {Effect::LevelSound}},
    {"SpaceDrop",
     [](Harness& h) {
       h.NewGame(1);
       h.Key(KeySpace);
     },
     {Effect::DropSound}},
    // The drop sounds first and the clear cuts it off, as one effect replaces another.
    {"SpaceDropThatClearsARow",
     [](Harness& h) {
       BarIntoGap(h, 2);
       h.SetFalling({{5, 1}, {5, 2}, {5, 3}, {5, 4}});
       h.Key(KeySpace);
     },
     {Effect::DropSound, Effect::LinesSound}},
    {"WindowShown", [](Harness& h) { FormShow(h.g, h.seam); }, {Effect::ThemeSound}},
};

class EffectsHeard : public ::testing::TestWithParam<std::tuple<Moment, int>> {};

TEST_P(EffectsHeard, OnlyWhenSoundIsExactlyOne) {
  const auto& [moment, soundOn] = GetParam();
  Harness h;
  h.g.SoundOn = static_cast<std::uint8_t>(soundOn);
  moment.happen(h);
  EXPECT_EQ(h.sound.played, soundOn == 1 ? moment.heard : std::vector<Effect>{});
}

void PrintTo(const std::tuple<Moment, int>& row, std::ostream* out) {
  *out << std::get<0>(row).name << " with Sound " << std::get<1>(row);
}

INSTANTIATE_TEST_SUITE_P(Moments, EffectsHeard,
                         ::testing::Combine(::testing::ValuesIn(kMoments), ::testing::Values(0, 1, 2)));

}  // namespace
}  // namespace stackle::test
