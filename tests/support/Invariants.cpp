// SPDX-License-Identifier: MIT
// What must hold in the game's state and on the fake platform between any two events.
#include "tests/support/Invariants.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

namespace stackle::test {
namespace {

using Shape = std::vector<std::pair<int, int>>;

// The placements of each shape and turn, as offsets from the pivot.
const std::vector<std::vector<Shape>> kPlacements = {
    {},
    {{{0, -1}, {0, 0}, {0, 1}, {0, 2}}, {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}}},
    {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    {{{0, -1}, {0, 0}, {0, 1}, {1, 1}},
     {{-1, 0}, {0, 0}, {1, 0}, {-1, 1}},
     {{-1, -1}, {0, -1}, {0, 0}, {0, 1}},
     {{1, -1}, {-1, 0}, {0, 0}, {1, 0}}},
    {{{0, -1}, {0, 0}, {-1, 1}, {0, 1}},
     {{-1, -1}, {-1, 0}, {0, 0}, {1, 0}},
     {{0, -1}, {1, -1}, {0, 0}, {0, 1}},
     {{-1, 0}, {0, 0}, {1, 0}, {1, 1}}},
    {{{0, -1}, {-1, 0}, {0, 0}, {1, 0}},
     {{0, -1}, {0, 0}, {1, 0}, {0, 1}},
     {{-1, 0}, {0, 0}, {1, 0}, {0, 1}},
     {{0, -1}, {-1, 0}, {0, 0}, {0, 1}}},
    {{{-1, -1}, {-1, 0}, {0, 0}, {0, 1}}, {{0, -1}, {1, -1}, {-1, 0}, {0, 0}}},
    {{{0, -1}, {-1, 0}, {0, 0}, {-1, 1}}, {{-1, -1}, {0, -1}, {0, 0}, {1, 0}}},
};

// Moves the cells so that the smallest column and row are 0, which lets a piece anywhere in the
// pit be compared with its offsets from the pivot. Cells (5,7), (6,7), (5,8), (6,8) become (0,0),
// (0,1), (1,0), (1,1). An empty shape stays empty.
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
  // Order must not matter: the pit is scanned column by column, while the table lists its cells
  // mostly row by row.
  std::sort(cells.begin(), cells.end());
  return cells;
}

}  // namespace

// Collects every fault into one string rather than stopping at the first. It also updates the
// summary count and flag, so it is meant to run once after each event.
std::string Invariants::Check(const Harness& h, bool plainKey) {
  const GameState& g = h.g;
  std::ostringstream fault;
  // The loops go one cell past the pit on each side, because the border cells of both grids must
  // stay 0.
  for (int c = 0; c <= kColumns + 1; ++c) {
    for (int r = 0; r <= kRows + 1; ++r) {
      const bool inside = c >= 1 && c <= kColumns && r >= 1 && r <= kRows;
      for (const Grid* grid : {&g.FallingCells, &g.SettledCells}) {
        const int v = (*grid)[c][r];
        if (v > 1 || (!inside && v != 0)) fault << "grid cell " << c << "," << r << " holds " << v << "; ";
      }
    }
  }
  // Only a running game with no spawn pending has a piece whose cells can be compared.
  if (g.GameOver == 0 && g.SpawnPending == 0) {
    Shape cells;
    for (int c = 1; c <= kColumns; ++c) {
      for (int r = 1; r <= kRows; ++r) {
        if (g.FallingCells[c][r] == 1) cells.emplace_back(c, r);
      }
    }
    // The shape is range-checked before it indexes the table, and the turn against that shape's
    // own count: shape 2 has one turn, so turn 1 is unknown. An unknown piece is reported without
    // looking up its placement.
    const bool known = g.PieceShape >= 1 && g.PieceShape <= 7 && g.PieceTurn < kPlacements[g.PieceShape].size();
    if (!known || Normalised(cells) != Normalised(kPlacements[g.PieceShape][g.PieceTurn])) {
      fault << "the falling cells (" << cells.size() << ") are not shape " << int{g.PieceShape} << " turn "
            << int{g.PieceTurn} << "; ";
    }
  }
  for (int c = 1; c <= kColumns; ++c) {
    if (g.SettledCells[c][1] != 0) fault << "a settled block in row 1; ";
  }
  if (g.GameOver != 0 && !h.Settled().empty()) fault << "settled blocks while no game runs; ";
  if (h.pausePanel.Visible() != (g.Paused != 0)) fault << "the pause panel does not match Paused; ";
  if (h.gameOverPanel.Visible() != (g.GameOver != 0)) fault << "the game-over panel does not match GameOver; ";
  const bool idle = g.GameOver != 0;
  // New game and difficulty must be enabled exactly when no game runs, stop and pause exactly when
  // one does.
  if (h.menus.Enabled(MenuItem::NewGame1) != idle || h.menus.Enabled(MenuItem::mnuDifficulty) != idle ||
      h.menus.Enabled(MenuItem::StopGame1) == idle || h.menus.Enabled(MenuItem::Pause1) == idle) {
    fault << "the menus are in the wrong state; ";
  }
  // Checked one way only: a hidden preview is no fault, even with the option on.
  if (h.previewPanel.Visible() && (idle || g.PreviewOn != 1)) fault << "the preview shows with no game or option; ";
  if (idle && (h.Timer1.Enabled() || h.LevelTimer.Enabled())) fault << "a timer runs with no game; ";
  if (!idle && g.Paused == 0 && (!h.Timer1.Enabled() || !h.LevelTimer.Enabled()))
    fault << "a running game's timer is stopped; ";
  // Only the level timer is required to stop during a pause; Timer1 is not judged then.
  if (g.Paused != 0 && h.LevelTimer.Enabled()) fault << "the level timer runs while paused; ";
  if (g.Paused != 0 && h.Screen() != ScreenOf()) fault << "the pit is not blank while paused; ";

  // The dialogs keep a running total, so the difference is what was shown since the last check:
  // from 3 to 4 is one new summary, accepted only if the game is over.
  const int newSummaries = h.dialogs.summaries - summaries_;
  summaries_ = h.dialogs.summaries;
  if (newSummaries > 1 || (newSummaries == 1 && !idle)) fault << newSummaries << " summaries shown; ";
  if (newSummaries == 1) summaryOpen_ = true;
  // The two flags must be opposites, so equal values are the fault.
  if (h.window.inputEnabled == summaryOpen_) fault << "the window's input does not match the summary; ";

  // The status texts and the score are compared only once Level is no longer 0.
  if (g.Level != 0) {
    if (h.status.text[0] != "Level " + std::to_string(g.Level) ||
        h.status.text[1] != "Score: " + std::to_string(g.Score) ||
        h.status.text[2] != "Bonuses: " + std::to_string(g.Bonuses)) {
      fault << "the status bar shows " << h.status.text[0] << " / " << h.status.text[1] << " / " << h.status.text[2]
            << "; ";
    }
    // A score of 1200 passes, 1250 does not.
    if (g.Score < 0 || g.Score % 100 != 0) fault << "score " << g.Score << "; ";
  }
  // A plain key press ends with a redraw of the grids.
  if (plainKey && !idle && g.Paused == 0) {
    const auto screen = h.Screen();
    for (int c = 1; c <= kColumns; ++c) {
      for (int r = 1; r <= kRows; ++r) {
        // The screen is indexed row first from 0, the grids column first from 1.
        const char shown = screen[r - 1][c - 1];
        // A settled block takes precedence over a falling one in the same cell. A falling cell may
        // also show as empty.
        const bool ok = g.SettledCells[c][r] == 1   ? shown == '#'
                        : g.FallingCells[c][r] == 1 ? shown == '.' || (shown >= '1' && shown <= '4')
                                                    : shown == '.';
        if (!ok) {
          fault << "cell " << c << "," << r << " shows '" << shown << "'; ";
          // The break leaves only the row loop; pushing c past the last column ends the outer one
          // too, so just the first wrong cell is reported.
          c = kColumns + 1;
          break;
        }
      }
    }
  }
  return fault.str();
}

}  // namespace stackle::test
