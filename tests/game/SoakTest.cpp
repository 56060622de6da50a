// SPDX-License-Identifier: MIT
// A long random run of every kind of event, checking after each one what must always hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>

#include "game/GameControl.h"
#include "game/Keyboard.h"
#include "tests/support/FakeSeam.h"
#include "tests/support/Invariants.h"
#include "ui/Pause.h"
#include "ui/PitDrawing.h"

namespace stackle::test {
namespace {

// Event draws one roll and acts on the harness, and Check then judges the state it left. The draws
// made here come from rng_ and the harness's random engine is seeded from the same number, so one
// seed fixes both sequences.
class Soak {
 public:
  explicit Soak(std::uint32_t seed) : rng_(seed) { h_.random.engine.seed(seed + 1); }

  // Runs one random event and returns its name.
  std::string Event() {
    // Emptied before each event, so what Check finds in them afterwards was caused by this event
    // alone.
    h_.ClearLog();
    h_.sound.played.clear();
    h_.random.ranges.clear();
    plainKey_ = false;
    // The bounds below are cumulative, so the gap between two is a share in 1000: advancing the
    // clock, 480 to 699, takes 22 events in 100.
    const int roll = Pick(1000);
    const bool input = h_.window.inputEnabled;
    if (roll < 420) {
      if (!input) return OkOrWait();
      // An empty plan is refilled seven times in eight; otherwise a single random key goes out. A
      // plan is spent one key per event, so other events fall between the keys of one move.
      if (plan_.empty() && Pick(8) != 0) Aim();
      std::uint16_t key = RandomKey();
      if (!plan_.empty()) {
        key = plan_.front();
        plan_.pop_front();
      }
      h_.Key(key);
      // Set in this branch alone: a key with another event around it is not reported to Check as a
      // plain one.
      plainKey_ = true;
      return "key " + std::to_string(key);
    }
    if (roll < 480) {
      if (!input) return OkOrWait();
      // Something is pending when the key arrives, or comes in while it runs.
      const int what = Pick(4);
      const int at = 1 + Pick(2);
      std::function<void()> event;
      // The clock and menu conditions are tested when the event runs, not when it is posted,
      // because the key may have changed them by then. The second key, though, is drawn here.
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
      // The returned name tells what was drawn, even when the clock was not armed and nothing
      // happened.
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
      // Not held back by disabled input: focus can go and return while the summary is open.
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
      // Two rolls in 1000, then one in four: about one event in 2000 at most, so few games are cut
      // short.
      if (input && h_.menus.Enabled(MenuItem::StopGame1) && Pick(4) == 0) StopGame1Click(h_.g, h_.seam);
      return "stop game";
    }
    return OkOrWait();
  }

  // What must hold between events; empty when it does.
  std::string Check() { return invariants_.Check(h_, plainKey_); }

  const Harness& harness() const { return h_; }
  int games = 0;

 private:
  // Both ends of the distribution are inclusive, hence n - 1; n must be at least 1.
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
      // On a tie the later column wins half the time: of three equal columns the third is chosen
      // with chance 1/2, the others with 1/4 each.
      if (blocks < fewest || (blocks == fewest && Pick(2) == 0)) {
        fewest = blocks;
        target = c;
      }
    }
    // One move in five shifts at random by -5 to 5. Otherwise target 3 with left 5 gives -2, two
    // presses of KeyLeft.
    const int shift = Pick(5) == 0 ? Pick(11) - 5 : target - left;
    for (int i = 0; i < std::abs(shift); ++i) plan_.push_back(shift < 0 ? KeyLeft : KeyRight);
    plan_.push_back(Pick(4) == 0 ? KeyDown : KeySpace);
  }

  // With input disabled, 503 rolls in 1000 lead here and a quarter of them close the summary, so
  // it stays open for about eight events.
  std::string OkOrWait() {
    if (!h_.window.inputEnabled && Pick(4) == 0) {
      h_.window.SetInputEnabled(true);  // the summary's OK
      invariants_.SummaryClosed();
      return "summary OK";
    }
    return "nothing";
  }

  Harness h_;
  std::mt19937 rng_;
  Invariants invariants_;
  bool plainKey_ = false;
  // Not cleared when a piece lands or a game ends, so keys aimed for one piece may reach the next.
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
    // Read before the event, so the differences after it show what this one event added.
    const int summaries = soak.harness().dialogs.summaries;
    const int score = soak.harness().g.Score;
    const std::string event = soak.Event();
    const std::string fault = soak.Check();
    // Stops at the first broken rule, while the event named is still the one that broke it.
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
