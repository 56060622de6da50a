// SPDX-License-Identifier: MIT
// A recording stand-in for the platform.
#include "tests/support/FakeSeam.h"

#include <gtest/gtest.h>

#include "game/GameControl.h"
#include "game/Gravity.h"
#include "game/Keyboard.h"
#include "game/Levels.h"
#include "game/PitDrawing.h"

namespace stackle::test {

// Runs the game's handlers with no platform, on time that moves only when a test moves it. A clock
// joins the loop when constructed, so the loop must exist first; Advance then fires due clocks,
// whose timers call the real tick handlers. Those handlers reach the surfaces, menus and sounds
// through the seam, and these keep what they were told and mostly write it to one shared log.
// Queued events wait until a handler processes messages.
FakeTimerClock::FakeTimerClock(FakeLoop& loop, std::string name, Log& log)
    : loop_(loop), name_(std::move(name)), log_(log) {
  loop_.AddClock(*this);
}

void FakeTimerClock::Arm(std::uint32_t intervalMs) {
  armed_ = true;
  interval_ = intervalMs;
  // Arming a clock that is already counting starts a full interval again from now.
  deadline_ = loop_.Ticks() + intervalMs;
  log_.push_back(name_ + ".Start");
}

void FakeTimerClock::Disarm() {
  // Stopping an idle clock leaves no entry, so a ".Stop" in the log means it was counting.
  if (!armed_) return;
  armed_ = false;
  log_.push_back(name_ + ".Stop");
}

void FakeTimerClock::Fire() {
  // Counted from the old deadline and set before the tick: a handler that re-arms or disarms the
  // clock has the last word.
  deadline_ += interval_;
  if (timer_ != nullptr) timer_->Tick();
}

void FakeLoop::ProcessMessages() {
  ++processCount_;
  for (auto it = later_.begin(); it != later_.end();) {
    // PostAtProcessing(2) called at count 5 stores 7, so the event runs in the second call from
    // then, behind events already pending.
    if (it->first == processCount_) {
      pending_.push_back(std::move(it->second));
      it = later_.erase(it);
    } else {
      ++it;
    }
  }
  while (!pending_.empty()) {
    // Taken off the queue before it runs, so an event may post others or process messages itself
    // without running twice. Whatever it posts still runs in this call.
    auto event = std::move(pending_.front());
    pending_.pop_front();
    event();
  }
}

void FakeLoop::Advance(std::uint32_t ms) {
  const std::uint32_t end = now_ + ms;
  for (;;) {
    FakeTimerClock* next = nullptr;
    for (FakeTimerClock* clock : clocks_) {
      // The signed difference keeps the order right when the 32-bit tick count wraps: with end 5
      // and deadline 4294967291 it is 10, so the clock is due. A deadline equal to end is due too.
      if (!clock->Armed() || static_cast<std::int32_t>(end - clock->Deadline()) < 0) continue;
      // On equal deadlines the clock added first wins; in the harness that is Timer1 before
      // LevelTimer.
      if (next == nullptr || static_cast<std::int32_t>(clock->Deadline() - next->Deadline()) < 0) next = clock;
    }
    if (next == nullptr) break;
    // The handler must see the time of its own deadline, not the end of the advance. The search
    // then starts afresh, since the tick may have armed or stopped clocks.
    now_ = next->Deadline();
    next->Fire();
  }
  now_ = end;
}

const char* Name(Effect effect) {
  switch (effect) {
    case Effect::LinesSound: return "LinesSound";
    case Effect::ThemeSound: return "ThemeSound";
    case Effect::LevelSound: return "LevelSound";
    case Effect::DropSound: return "DropSound";
  }
  return "?";
}

const char* Name(CellBitmap bitmap) {
  switch (bitmap) {
    case CellBitmap::None: return "None";
    case CellBitmap::Blank: return "Blank";
    case CellBitmap::Pit: return "Pit";
    case CellBitmap::Piece1: return "Piece1";
    case CellBitmap::Piece2: return "Piece2";
    case CellBitmap::Piece3: return "Piece3";
    case CellBitmap::Piece4: return "Piece4";
  }
  return "?";
}

const char* Name(MenuItem item) {
  switch (item) {
    case MenuItem::NewGame1: return "NewGame1";
    case MenuItem::Pause1: return "Pause1";
    case MenuItem::StopGame1: return "StopGame1";
    case MenuItem::HighScores1: return "HighScores1";
    case MenuItem::Exit1: return "Exit1";
    case MenuItem::mnuDifficulty: return "mnuDifficulty";
    case MenuItem::Easy: return "Easy";
    case MenuItem::Medium: return "Medium";
    case MenuItem::Hard: return "Hard";
    case MenuItem::PiecePreview: return "PiecePreview";
    case MenuItem::mnuSound: return "mnuSound";
    case MenuItem::mnuMusic: return "mnuMusic";
    case MenuItem::About1: return "About1";
    case MenuItem::HowtoPlay1: return "HowtoPlay1";
  }
  return "?";
}

std::vector<std::string> Picture(const Grid& grid) {
  std::vector<std::string> rows;
  for (int r = 1; r <= kRows; ++r) {
    std::string row;
    // Grids are indexed column first and from 1; '?' marks a value that is neither 0 nor 1.
    for (int c = 1; c <= kColumns; ++c) row += grid[c][r] == 1 ? 'X' : grid[c][r] == 0 ? '.' : '?';
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> ScreenOf(std::initializer_list<std::pair<int, const char*>> rows) {
  std::vector<std::string> screen(kRows, std::string(kColumns, '.'));
  for (const auto& [r, row] : rows) screen.at(r - 1) = row;
  return screen;
}

Log Only(const Log& log, std::initializer_list<const char*> prefixes) {
  Log kept;
  for (const std::string& entry : log) {
    for (const char* prefix : prefixes) {
      // Matches only at the start of the entry; the break keeps an entry once even if several
      // prefixes fit.
      if (entry.rfind(prefix, 0) == 0) {
        kept.push_back(entry);
        break;
      }
    }
  }
  return kept;
}

void FakePit::CopyCell(CellBitmap bitmap, int x, int y) {
  ++copies_;
  // A copy counts as a cell only when its corner lies exactly on the cell grid inside the pit;
  // others are kept apart and leave the cells unchanged.
  const bool onCell =
      x >= 0 && x < kColumns * CellSize && y >= 0 && y < kRows * CellSize && x % CellSize == 0 && y % CellSize == 0;
  if (!onCell) {
    offSurface_.push_back(std::string(Name(bitmap)) + "@" + std::to_string(x) + "," + std::to_string(y));
    if (logCopies) log_.push_back("Draw " + offSurface_.back());
    return;
  }
  const int c = x / CellSize + 1;
  const int r = y / CellSize + 1;
  cells_[c][r] = bitmap;
  // A fresh copy covers an earlier inversion.
  inverted_[c][r] = false;
  if (logCopies)
    log_.push_back("Draw " + std::string(Name(bitmap)) + " " + std::to_string(c) + "," + std::to_string(r));
}

void FakePit::InvertCell(int x, int y) {
  const int c = x / CellSize + 1;
  const int r = y / CellSize + 1;
  // Inverting twice restores the cell, as on a real surface.
  inverted_[c][r] = !inverted_[c][r];
  if (logCopies) log_.push_back("Invert " + std::to_string(c) + "," + std::to_string(r));
}

void FakePit::Repaint() {
  // Forgets the drawing and redraws nothing, so a test can see which cells are drawn afterwards.
  for (auto& column : cells_) column.fill(CellBitmap::None);
  for (auto& column : inverted_) column.fill(false);
  log_.push_back("PaintBox1.Repaint");
}

void FakePreview::DrawPicture(int index) {
  picture = index;
  log_.push_back("preview " + std::to_string(index));
}

void FakePanel::SetVisible(bool visible) {
  visible_ = visible;
  log_.push_back(name_ + (visible ? ".Show" : ".Hide"));
}

void FakeStatus::SetText(int panel, const std::string& value) {
  text.at(panel) = value;
  log_.push_back("Status" + std::to_string(panel) + " " + value);
}

FakeMenus::FakeMenus(Log& log) : log_(log) {
  // Relies on HowtoPlay1 being the last menu item.
  for (int i = 0; i <= static_cast<int>(MenuItem::HowtoPlay1); ++i) {
    const auto item = static_cast<MenuItem>(i);
    enabled_[item] = item != MenuItem::Pause1 && item != MenuItem::StopGame1;
    checked_[item] = false;
  }
}

void FakeMenus::SetEnabled(MenuItem item, bool enabled) {
  enabled_[item] = enabled;
  log_.push_back(std::string("Menu ") + Name(item) + (enabled ? " on" : " off"));
}

void FakeMenus::SetChecked(MenuItem item, bool checked) {
  checked_[item] = checked;
  log_.push_back(std::string("Check ") + Name(item) + (checked ? " on" : " off"));
}

void FakeWindow::SetInputEnabled(bool enabled) {
  inputEnabled = enabled;
  log_.push_back(enabled ? "Input on" : "Input off");
}

void FakeWindow::Repaint() {
  log_.push_back("Window.Repaint");
  // Logged first, so what the paint handler draws follows the repaint in the log.
  if (onPaint) onPaint();
}

void FakeWindow::DrawBackdrop() { log_.push_back("Backdrop"); }

void FakeDialogs::ShowSummary() {
  ++summaries;
  log_.push_back("Summary");
  if (onSummary) onSummary();
}

void FakeSound::Play(Effect effect) {
  played.push_back(effect);
  log_.push_back(std::string("Sound ") + Name(effect));
}

int FakeRandom::Next(int range) {
  ranges.push_back(range);
  if (!script.empty()) {
    const int value = script.front();
    script.pop_front();
    return value;
  }
  // Both bounds are inclusive, hence range - 1; range must be at least 1.
  return std::uniform_int_distribution<int>(0, range - 1)(engine);
}

Harness::Harness() {
  timer1Clock.Attach(Timer1);
  levelClock.Attach(LevelTimer);
  Timer1.OnTimer([this] { Timer1Timer(g, seam); });
  LevelTimer.OnTimer([this] { LevelUp(g, seam); });
  window.onPaint = [this] { FormPaint(seam); };
  // As the main window's start-up leaves the state, with the settings file's defaults.
  g.GameOver = 1;
  g.Paused = 0;
  g.Difficulty = "Easy";
  g.PlayerName = "Blah";
  g.SoundOn = 1;
  g.MusicOn = 1;
  g.PreviewOn = 1;
}

void Harness::NewGame(int shape, int colour, int next) {
  // Draws count from 0 and the arguments from 1: NewGame(3, 2, 5) scripts 2, 1, 4. Leftover
  // scripted draws are dropped.
  random.script = {shape - 1, colour - 1, next - 1};
  NewGame1Click(g, seam);
}

void Harness::Key(std::uint16_t key) { FormKeyDown(g, seam, key); }

void Harness::GravityTick() {
  ASSERT_TRUE(timer1Clock.Armed()) << "the gravity timer is not counting";
  // With the deadline at 1000 and the clock at 300 this advances 700 ms, firing LevelTimer as well
  // if it comes due.
  loop.Advance(timer1Clock.Deadline() - loop.Ticks());
}

void Harness::SetFalling(std::initializer_list<std::pair<int, int>> cells) {
  ClearFallingCells(g);
  for (const auto& [c, r] : cells) g.FallingCells[c][r] = 1;
}

void Harness::SetSettledBottom(std::initializer_list<const char*> rows) {
  // Two strings in a pit of 20 rows start at row 19; rows above keep their cells.
  int r = kRows - static_cast<int>(rows.size()) + 1;
  for (const char* row : rows) {
    for (int c = 1; c <= kColumns; ++c) g.SettledCells[c][r] = row[c - 1] == 'X' ? 1 : 0;
    ++r;
  }
}

std::vector<std::string> Harness::Falling() const {
  std::vector<std::string> cells;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      if (g.FallingCells[c][r] == 1) cells.push_back(std::to_string(c) + "," + std::to_string(r));
    }
  }
  return cells;
}

std::vector<std::string> Harness::Settled() const {
  std::vector<std::string> cells;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      if (g.SettledCells[c][r] == 1) cells.push_back(std::to_string(c) + "," + std::to_string(r));
    }
  }
  return cells;
}

std::vector<std::string> Harness::Screen() const {
  std::vector<std::string> rows;
  for (int r = 1; r <= kRows; ++r) {
    std::string row;
    for (int c = 1; c <= kColumns; ++c) {
      switch (pit.At(c, r)) {
        case CellBitmap::None: row += ' '; break;
        case CellBitmap::Blank: row += '.'; break;
        case CellBitmap::Pit: row += '#'; break;
        // Piece1 gives '1' and Piece3 '3', which needs the piece values to be consecutive.
        default: row += static_cast<char>('1' + static_cast<int>(pit.At(c, r)) - static_cast<int>(CellBitmap::Piece1));
      }
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace stackle::test
