// SPDX-License-Identifier: MIT
// A long random run of every kind of event, checking after each one what must always hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>

#include "game/GameControl.h"
#include "game/Keyboard.h"
#include "tests/support/FakeSeam.h"
#include "ui/Pause.h"
#include "ui/PitDrawing.h"

namespace stackle::test {
namespace {

using Shape = std::vector<std::pair<int, int>>;

// The placements of each shape and turn, as offsets from the pivot.
const std::vector<std::vector<Shape>> kPlacements = {
    {},
    {{{0, -1}, {0, 0}, {0, 1}, {0, 2}}, {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}}},
    {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    {{{0, -1}, {0, 0}, {0, 1}, {1, 1}}, {{-1, 0}, {0, 0}, {1, 0}, {-1, 1}}, {{-1, -1}, {0, -1}, {0, 0}, {0, 1}}, {{1, -1}, {-1, 0}, {0, 0}, {1, 0}}},
    {{{0, -1}, {0, 0}, {-1, 1}, {0, 1}}, {{-1, -1}, {-1, 0}, {0, 0}, {1, 0}}, {{0, -1}, {1, -1}, {0, 0}, {0, 1}}, {{-1, 0}, {0, 0}, {1, 0}, {1, 1}}},
    {{{0, -1}, {-1, 0}, {0, 0}, {1, 0}}, {{0, -1}, {0, 0}, {1, 0}, {0, 1}}, {{-1, 0}, {0, 0}, {1, 0}, {0, 1}}, {{0, -1}, {-1, 0}, {0, 0}, {0, 1}}},
    {{{-1, -1}, {-1, 0}, {0, 0}, {0, 1}}, {{0, -1}, {1, -1}, {-1, 0}, {0, 0}}},
    {{{0, -1}, {-1, 0}, {0, 0}, {-1, 1}}, {{-1, -1}, {0, -1}, {0, 0}, {1, 0}}},
};

Shape Normalised(Shape cells) {
  int minC = 100;
  int minR = 100;
  for (const auto& [c, r] : cells) {
    minC = std::min(minC, c);
    minR = std::min(minR, r);
  }
  for (auto& [c, r] : cells) {
    c -= minC;
    r -= minR;
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

class Soak {
 public:
  explicit Soak(std::uint32_t seed) : rng_(seed) { h_.random.engine.seed(seed + 1); }

  // Runs one random event and returns its name.
  std::string Event() {
    h_.ClearLog();
    h_.sound.played.clear();
    h_.random.ranges.clear();
    plainKey_ = false;
    const int roll = Pick(1000);
    const bool input = h_.window.inputEnabled;
    if (roll < 420) {
      if (!input) return OkOrWait();
      if (plan_.empty() && Pick(8) != 0) Aim();
      std::uint16_t key = RandomKey();
      if (!plan_.empty()) {
        key = plan_.front();
        plan_.pop_front();
      }
      h_.Key(key);
      plainKey_ = true;
      return "key " + std::to_string(key);
    }
    if (roll < 480) {
      if (!input) return OkOrWait();
      // Something is pending when the key arrives, or comes in while it runs.
      const int what = Pick(4);
      const int at = 1 + Pick(2);
      std::function<void()> event;
      if (what == 0) event = [this] { if (h_.timer1Clock.Armed()) h_.timer1Clock.Fire(); };
      if (what == 1) event = [this, key = RandomKey()] { h_.Key(key); };
      if (what == 2) event = [this] { if (h_.menus.Enabled(MenuItem::Pause1)) Pause1Click(h_.g, h_.seam); };
      if (what == 3) event = [this] { FormDeactivate(h_.g, h_.seam); };
      h_.loop.PostAtProcessing(at, event);
      const std::uint16_t key = RandomKey();
      h_.Key(key);
      return "key " + std::to_string(key) + " with event " + std::to_string(what) + " at " + std::to_string(at);
    }
    if (roll < 700) {
      const auto ms = static_cast<std::uint32_t>(1 + Pick(1500));
      h_.loop.Advance(ms);
      return "advance " + std::to_string(ms);
    }
    if (roll < 800) {
      if (h_.timer1Clock.Armed()) h_.GravityTick();
      return "gravity tick";
    }
    if (roll < 820) {
      if (h_.levelClock.Armed()) h_.levelClock.Fire();
      return "level tick";
    }
    if (roll < 850) {
      if (input && h_.menus.Enabled(MenuItem::Pause1)) Pause1Click(h_.g, h_.seam);
      return "pause";
    }
    if (roll < 870) {
      FormDeactivate(h_.g, h_.seam);
      return "focus lost";
    }
    if (roll < 890) {
      AppOnActivate(h_.g, h_.seam);
      return "focus back";
    }
    if (roll < 900) {
      FormActivate(h_.g, h_.seam);
      return "window activated";
    }
    if (roll < 910) {
      h_.window.Repaint();
      return "paint";
    }
    if (roll < 915) {
      PiecePreviewClick(h_.g, h_.seam);
      return "preview option";
    }
    if (roll < 975) {
      if (input && h_.menus.Enabled(MenuItem::NewGame1)) NewGame1Click(h_.g, h_.seam);
      return "new game";
    }
    if (roll < 977) {
      if (input && h_.menus.Enabled(MenuItem::StopGame1) && Pick(4) == 0) StopGame1Click(h_.g, h_.seam);
      return "stop game";
    }
    return OkOrWait();
  }

  // What must hold between events; empty when it does.
  std::string Check() {
    const GameState& g = h_.g;
    std::ostringstream fault;
    for (int c = 0; c <= kColumns + 1; ++c) {
      for (int r = 0; r <= kRows + 1; ++r) {
        const bool inside = c >= 1 && c <= kColumns && r >= 1 && r <= kRows;
        for (const Grid* grid : {&g.FallingCells, &g.SettledCells}) {
          const int v = (*grid)[c][r];
          if (v > 1 || (!inside && v != 0)) fault << "grid cell " << c << "," << r << " holds " << v << "; ";
        }
      }
    }
    if (g.GameOver == 0 && g.SpawnPending == 0) {
      Shape cells;
      for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
          if (g.FallingCells[c][r] == 1) cells.emplace_back(c, r);
        }
      }
      const bool known = g.PieceShape >= 1 && g.PieceShape <= 7 && g.PieceTurn < kPlacements[g.PieceShape].size();
      if (!known || Normalised(cells) != Normalised(kPlacements[g.PieceShape][g.PieceTurn])) {
        fault << "the falling cells (" << cells.size() << ") are not shape " << int{g.PieceShape} << " turn "
              << int{g.PieceTurn} << "; ";
      }
    }
    for (int c = 1; c <= kColumns; ++c) {
      if (g.SettledCells[c][1] != 0) fault << "a settled block in row 1; ";
    }
    if (g.GameOver != 0 && !h_.Settled().empty()) fault << "settled blocks while no game runs; ";
    if (h_.pausePanel.Visible() != (g.Paused != 0)) fault << "the pause panel does not match Paused; ";
    if (h_.gameOverPanel.Visible() != (g.GameOver != 0)) fault << "the game-over panel does not match GameOver; ";
    const bool idle = g.GameOver != 0;
    if (h_.menus.Enabled(MenuItem::NewGame1) != idle || h_.menus.Enabled(MenuItem::mnuDifficulty) != idle ||
        h_.menus.Enabled(MenuItem::StopGame1) == idle || h_.menus.Enabled(MenuItem::Pause1) == idle) {
      fault << "the menus are in the wrong state; ";
    }
    if (h_.previewPanel.Visible() && (idle || g.PreviewOn != 1)) fault << "the preview shows with no game or option; ";
    if (idle && (h_.Timer1.Enabled() || h_.LevelTimer.Enabled())) fault << "a timer runs with no game; ";
    if (!idle && g.Paused == 0 && (!h_.Timer1.Enabled() || !h_.LevelTimer.Enabled())) fault << "a running game's timer is stopped; ";
    if (g.Paused != 0 && h_.LevelTimer.Enabled()) fault << "the level timer runs while paused; ";
    if (g.Paused != 0 && h_.Screen() != ScreenOf()) fault << "the pit is not blank while paused; ";

    const int newSummaries = h_.dialogs.summaries - summaries_;
    summaries_ = h_.dialogs.summaries;
    if (newSummaries > 1 || (newSummaries == 1 && !idle)) fault << newSummaries << " summaries shown; ";
    if (newSummaries == 1) summaryOpen_ = true;
    if (h_.window.inputEnabled == summaryOpen_) fault << "the window's input does not match the summary; ";

    if (g.Level != 0) {
      if (h_.status.text[0] != "Level " + std::to_string(g.Level) ||
          h_.status.text[1] != "Score: " + std::to_string(g.Score) ||
          h_.status.text[2] != "Bonuses: " + std::to_string(g.Bonuses)) {
        fault << "the status bar shows " << h_.status.text[0] << " / " << h_.status.text[1] << " / " << h_.status.text[2] << "; ";
      }
      if (g.Score < 0 || g.Score % 100 != 0) fault << "score " << g.Score << "; ";
    }
    // A plain key press ends with a redraw of the grids.
    if (plainKey_ && !idle && g.Paused == 0) {
      const auto screen = h_.Screen();
      for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
          const char shown = screen[r - 1][c - 1];
          const bool ok = g.SettledCells[c][r] == 1 ? shown == '#'
                          : g.FallingCells[c][r] == 1 ? shown == '.' || (shown >= '1' && shown <= '4')
                                                      : shown == '.';
          if (!ok) {
            fault << "cell " << c << "," << r << " shows '" << shown << "'; ";
            c = kColumns + 1;
            break;
          }
        }
      }
    }
    return fault.str();
  }

  const Harness& harness() const { return h_; }
  int games = 0;

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::uint16_t RandomKey() {
    static constexpr std::uint16_t kKeys[] = {KeyLeft, KeyLeft, KeyRight, KeyRight, KeyUp, KeyUp, KeyDown,
                                              KeyDown, KeySpace, KeyEnter, KeyC, 'A'};
    return kKeys[Pick(static_cast<int>(std::size(kKeys)))];
  }

  // A player's move: turn, shift toward some column, drop. It fills the rows evenly enough to
  // clear some of them.
  void Aim() {
    for (int i = Pick(4); i > 0; --i) plan_.push_back(KeyUp);
    // Toward the emptiest column, as the piece stands now; the turns may spoil the aim a little.
    int left = kColumns;
    for (int c = 1; c <= kColumns; ++c) {
      for (int r = 1; r <= kRows; ++r) {
        if (h_.g.FallingCells[c][r] == 1) left = std::min(left, c);
      }
    }
    int target = 1 + Pick(kColumns);
    int fewest = kRows + 1;
    for (int c = 1; c <= kColumns; ++c) {
      int blocks = 0;
      for (int r = 1; r <= kRows; ++r) blocks += h_.g.SettledCells[c][r];
      if (blocks < fewest || (blocks == fewest && Pick(2) == 0)) {
        fewest = blocks;
        target = c;
      }
    }
    const int shift = Pick(5) == 0 ? Pick(11) - 5 : target - left;
    for (int i = 0; i < std::abs(shift); ++i) plan_.push_back(shift < 0 ? KeyLeft : KeyRight);
    plan_.push_back(Pick(4) == 0 ? KeyDown : KeySpace);
  }

  std::string OkOrWait() {
    if (!h_.window.inputEnabled && Pick(4) == 0) {
      h_.window.SetInputEnabled(true);  // the summary's OK
      summaryOpen_ = false;
      return "summary OK";
    }
    return "nothing";
  }

  Harness h_;
  std::mt19937 rng_;
  int summaries_ = 0;
  bool summaryOpen_ = false;
  bool plainKey_ = false;
  std::deque<std::uint16_t> plan_;
};

TEST(Soak, AMillionRandomEventsKeepEveryRuleOfTheGameState) {
  std::uint32_t seed = 20240611;
  if (const char* given = std::getenv("STACKLE_SOAK_SEED")) seed = static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
  SCOPED_TRACE("seed " + std::to_string(seed) + " (set STACKLE_SOAK_SEED to run it again)");
  Soak soak(seed);
  int gamesEnded = 0;
  int clears = 0;
  for (int i = 0; i < 1000000; ++i) {
    const int summaries = soak.harness().dialogs.summaries;
    const int score = soak.harness().g.Score;
    const std::string event = soak.Event();
    const std::string fault = soak.Check();
    ASSERT_EQ(fault, "") << "after event " << i << ": " << event;
    gamesEnded += soak.harness().dialogs.summaries - summaries;
    if (soak.harness().g.Score > score) ++clears;
  }
  // The run has to have reached the places worth checking: many game overs, and rows removed.
  EXPECT_GT(gamesEnded, 100);
  EXPECT_GT(clears, 0);
}

}  // namespace
}  // namespace stackle::test
