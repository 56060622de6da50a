// SPDX-License-Identifier: MIT
// The two menu states: which items each enables, and that the others are left as they are.
#include <gtest/gtest.h>

#include "game/Menus.h"
#include "tests/support/FakeSeam.h"

namespace stackle::test {
namespace {

constexpr MenuItem kSwitched[] = {MenuItem::NewGame1,    MenuItem::mnuDifficulty, MenuItem::StopGame1, MenuItem::Pause1,
                                  MenuItem::HighScores1, MenuItem::About1,        MenuItem::HowtoPlay1};
constexpr bool kIdle[] = {true, true, false, false, true, true, true};
constexpr MenuItem kLeftAlone[] = {MenuItem::Exit1,        MenuItem::Easy,     MenuItem::Medium,  MenuItem::Hard,
                                   MenuItem::PiecePreview, MenuItem::mnuSound, MenuItem::mnuMusic};

TEST(MenuStates, IdleAndPlaySetExactlyTheirSevenItemsTheOppositeWay) {
  for (const bool playing : {false, true}) {
    Harness h;
    // Start-up disables Sound when there is no sound device; neither state undoes that.
    h.menus.SetEnabled(MenuItem::mnuSound, false);
    for (const bool from : {true, false}) {
      for (const MenuItem item : kSwitched) h.menus.SetEnabled(item, from);
      h.ClearLog();
      if (playing)
        EnablePlayMenus(h.seam);
      else
        EnableIdleMenus(h.seam);
      EXPECT_EQ(h.log.size(), 7u);
      for (std::size_t i = 0; i < std::size(kSwitched); ++i) {
        EXPECT_EQ(h.menus.Enabled(kSwitched[i]), playing ? !kIdle[i] : kIdle[i])
            << Name(kSwitched[i]) << " playing " << playing;
      }
      for (const MenuItem item : kLeftAlone) {
        EXPECT_EQ(h.menus.Enabled(item), item != MenuItem::mnuSound) << Name(item);
      }
    }
  }
}

TEST(MenuStates, TheWindowStartsInTheIdleState) {
  Harness h;
  for (std::size_t i = 0; i < std::size(kSwitched); ++i) EXPECT_EQ(h.menus.Enabled(kSwitched[i]), kIdle[i]);
}

}  // namespace
}  // namespace stackle::test
