// SPDX-License-Identifier: MIT
// A recording stand-in for the platform: a manual clock, timers that fire as the test advances
// it, pending events that run where the handlers process messages, and surfaces that remember
// what each cell and panel shows.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/GameState.h"
#include "game/Seam.h"
#include "game/Timer.h"

namespace stackle::test {

class FakeLoop;

// The event log every fake writes to, in the order the calls were made.
using Log = std::vector<std::string>;

class FakeTimerClock final : public TimerClock {
 public:
  FakeTimerClock(FakeLoop& loop, std::string name, Log& log);
  void Arm(std::uint32_t intervalMs) override;
  void Disarm() override;

  void Attach(Timer& timer) { timer_ = &timer; }
  bool Armed() const { return armed_; }
  std::uint32_t Deadline() const { return deadline_; }
  // Moves the deadline one interval on and runs the timer's tick.
  void Fire();

 private:
  FakeLoop& loop_;
  std::string name_;
  Log& log_;
  Timer* timer_ = nullptr;
  bool armed_ = false;
  std::uint32_t interval_ = 0;
  std::uint32_t deadline_ = 0;
};

// The manual clock and the queue of pending events.
class FakeLoop final : public MessagePump, public TickCounter {
 public:
  std::uint32_t Ticks() override { return now_; }
  void ProcessMessages() override;

  void SetTicks(std::uint32_t now) { now_ = now; }
  // Queues an event that runs at the next processing of messages.
  void Post(std::function<void()> event) { pending_.push_back(std::move(event)); }
  // Queues an event that arrives while the handlers run, so that it runs at the n-th processing
  // of messages from now (1 is the next one).
  void PostAtProcessing(int n, std::function<void()> event) {
    later_.emplace_back(processCount_ + n, std::move(event));
  }
  // Lets time pass, firing every armed timer whose deadline comes, in deadline order.
  void Advance(std::uint32_t ms);
  void AddClock(FakeTimerClock& clock) { clocks_.push_back(&clock); }
  int ProcessCount() const { return processCount_; }

 private:
  std::uint32_t now_ = 0;
  std::deque<std::function<void()>> pending_;
  std::vector<std::pair<int, std::function<void()>>> later_;
  std::vector<FakeTimerClock*> clocks_;
  int processCount_ = 0;
};

class FakePit final : public PitSurface {
 public:
  explicit FakePit(Log& log) : log_(log) {}
  void CopyCell(CellBitmap bitmap, int x, int y) override;
  void InvertCell(int x, int y) override;
  void Repaint() override;

  // What cell [c, r] shows; None is black (never drawn since the last repaint).
  CellBitmap At(int c, int r) const { return cells_[c][r]; }
  bool Inverted(int c, int r) const { return inverted_[c][r]; }
  // The copies that landed outside the visible cells, as "bitmap@x,y".
  const std::vector<std::string>& OffSurface() const { return offSurface_; }
  int CopyCount() const { return copies_; }
  // Log every cell copy too (off by default: a redraw makes 200 of them).
  bool logCopies = false;

 private:
  Log& log_;
  std::array<std::array<CellBitmap, kRows + 1>, kColumns + 1> cells_{};
  std::array<std::array<bool, kRows + 1>, kColumns + 1> inverted_{};
  std::vector<std::string> offSurface_;
  int copies_ = 0;
};

class FakePreview final : public PreviewSurface {
 public:
  explicit FakePreview(Log& log) : log_(log) {}
  void DrawPicture(int index) override;
  int picture = -1;  // -1: never drawn

 private:
  Log& log_;
};

class FakePanel final : public Panel {
 public:
  FakePanel(std::string name, bool visible, Log& log) : name_(std::move(name)), visible_(visible), log_(log) {}
  void SetVisible(bool visible) override;
  bool Visible() const override { return visible_; }

 private:
  std::string name_;
  bool visible_;
  Log& log_;
};

class FakeStatus final : public StatusTexts {
 public:
  explicit FakeStatus(Log& log) : log_(log) {}
  void SetText(int panel, const std::string& text) override;
  std::array<std::string, 3> text;

 private:
  Log& log_;
};

class FakeMenus final : public Menus {
 public:
  explicit FakeMenus(Log& log);
  void SetEnabled(MenuItem item, bool enabled) override;
  void SetChecked(MenuItem item, bool checked) override;
  bool Enabled(MenuItem item) const { return enabled_.at(item); }
  bool Checked(MenuItem item) const { return checked_.at(item); }

 private:
  Log& log_;
  std::map<MenuItem, bool> enabled_;
  std::map<MenuItem, bool> checked_;
};

class FakeWindow final : public MainWindow {
 public:
  explicit FakeWindow(Log& log) : log_(log) {}
  void SetInputEnabled(bool enabled) override;
  void Repaint() override;
  void DrawBackdrop() override;
  bool inputEnabled = true;
  // What a repaint runs: the paint handler.
  std::function<void()> onPaint;

 private:
  Log& log_;
};

class FakeDialogs final : public Dialogs {
 public:
  explicit FakeDialogs(Log& log) : log_(log) {}
  void ShowSummary() override;
  int summaries = 0;
  std::function<void()> onSummary;

 private:
  Log& log_;
};

class FakeSound final : public SoundOutput {
 public:
  explicit FakeSound(Log& log) : log_(log) {}
  void Play(Effect effect) override;
  std::vector<Effect> played;

 private:
  Log& log_;
};

// Random numbers: the scripted ones first, then a fixed pseudo-random sequence.
class FakeRandom final : public RandomSource {
 public:
  void SeedFromTimeOfDay() override { ++seeds; }
  int Next(int range) override;
  std::deque<int> script;
  std::vector<int> ranges;  // the range of every draw, in order
  int seeds = 0;
  std::mt19937 engine{12345};
};

const char* Name(Effect effect);
const char* Name(CellBitmap bitmap);
const char* Name(MenuItem item);

// A grid as rows 1 to 20, 'X' for a 1, '.' for a 0.
std::vector<std::string> Picture(const Grid& grid);
// What the pit shows when every cell is blank but the given rows ('.' blank, '#' pit, '1'..'4'
// piece colour, ' ' black), as Harness::Screen() gives it.
std::vector<std::string> ScreenOf(std::initializer_list<std::pair<int, const char*>> rows = {});
// The entries of the log that start with one of the prefixes, in their order.
Log Only(const Log& log, std::initializer_list<const char*> prefixes);

// One game's world: the state as start-up leaves it, and the fakes wired into a seam whose
// timers run the real tick handlers.
struct Harness {
  Harness();
  Harness(const Harness&) = delete;

  Log log;
  GameState g;
  FakeLoop loop;
  FakeTimerClock timer1Clock{loop, "Timer1", log};
  FakeTimerClock levelClock{loop, "LevelTimer", log};
  Timer Timer1{timer1Clock, 1000};
  Timer LevelTimer{levelClock, 60000};
  FakePit pit{log};
  FakePreview preview{log};
  FakePanel gameOverPanel{"GameOverPanel", true, log};
  FakePanel pausePanel{"PausePanel", false, log};
  FakePanel previewPanel{"previewpanel", false, log};
  FakeStatus status{log};
  FakeMenus menus{log};
  FakeWindow window{log};
  FakeDialogs dialogs{log};
  FakeSound sound{log};
  FakeRandom random;
  Seam seam{Timer1, LevelTimer, pit,     preview, gameOverPanel, pausePanel, previewPanel, status,
            menus,  window,     dialogs, sound,   loop,          loop,       random};

  // New Game with the next draws scripted: the first falling piece's shape, its colour, and the
  // shape that follows it.
  void NewGame(int shape, int colour = 1, int next = 1);
  void Key(std::uint16_t key);
  // Lets time pass up to the gravity timer's next tick, which runs.
  void GravityTick();
  // Replaces the falling cells by the given [column, row] cells.
  void SetFalling(std::initializer_list<std::pair<int, int>> cells);

  // Settled rows from a picture of the bottom rows: 'X' a block, '.' empty; the last string is
  // row 20.
  void SetSettledBottom(std::initializer_list<const char*> rows);
  // The falling cells as "c,r" in scan order.
  std::vector<std::string> Falling() const;
  // The settled cells as "c,r" in scan order.
  std::vector<std::string> Settled() const;
  // The pit as drawn, one string a row: '.' blank, '#' pit, '1'..'4' piece colour, ' ' black.
  std::vector<std::string> Screen() const;
  void ClearLog() { log.clear(); }
};

}  // namespace stackle::test
