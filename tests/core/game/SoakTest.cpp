// SPDX-License-Identifier: MIT
// A long random run of every kind of event, checking after each one what must always hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>

#include "game/Keyboard.h"
#include "tests/support/FakeSeam.h"
#include "tests/support/GameEvents.h"

namespace stackle::test {
namespace {

class Soak {
 public:
  explicit Soak(std::uint32_t seed) : rng_(seed) { h_.random.engine.seed(seed + 1); }

  // Runs one random event and returns its name.
  std::string Event() {
    const int roll = Pick(1000);
    if (roll < 420) {
      if (events_.SummaryOpen()) return OkOrWait();
      if (plan_.empty() && Pick(8) != 0) Aim();
      std::uint16_t key = RandomKey();
      if (!plan_.empty()) {
        key = plan_.front();
        plan_.pop_front();
      }
      events_.Key(key);
      return "key " + std::to_string(key);
    }
    if (roll < 480) {
      if (events_.SummaryOpen()) return OkOrWait();
      // Something is pending when the key arrives, or comes in while it runs.
      const auto arrival = static_cast<Arrival>(Pick(4));
      const int at = 1 + Pick(2);
      const std::uint16_t arrivingKey = arrival == Arrival::Key ? RandomKey() : 0;
      const std::uint16_t key = RandomKey();
      events_.KeyWithArrival(key, arrival, at, arrivingKey);
      return "key " + std::to_string(key) + " with event " + std::to_string(static_cast<int>(arrival)) + " at " +
             std::to_string(at);
    }
    if (roll < 700) {
      const auto ms = static_cast<std::uint32_t>(1 + Pick(1500));
      events_.Advance(ms);
      return "advance " + std::to_string(ms);
    }
    if (roll < 800) {
      events_.GravityTick();
      return "gravity tick";
    }
    if (roll < 820) {
      events_.LevelTick();
      return "level tick";
    }
    if (roll < 850) {
      events_.PauseCommand();
      return "pause";
    }
    if (roll < 870) {
      events_.FocusLost();
      return "focus lost";
    }
    if (roll < 890) {
      events_.FocusBack();
      return "focus back";
    }
    if (roll < 900) {
      events_.WindowActivated();
      return "window activated";
    }
    if (roll < 910) {
      events_.Paint();
      return "paint";
    }
    if (roll < 915) {
      events_.PreviewCommand();
      return "preview option";
    }
    if (roll < 975) {
      events_.NewGameCommand();
      return "new game";
    }
    if (roll < 977) {
      if (events_.Accepts(MenuItem::StopGame1) && Pick(4) == 0) events_.StopGameCommand();
      return "stop game";
    }
    return OkOrWait();
  }

  // What must hold between events; empty when it does.
  std::string Check() { return events_.Check(); }

  const Harness& harness() const { return h_; }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // The arrows come twice as often as the other keys.
  std::uint16_t RandomKey() {
    const int pick = Pick(12);
    return kEventKeys[static_cast<std::size_t>(pick < 8 ? pick / 2 : pick - 4)];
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
    if (events_.SummaryOpen() && Pick(4) == 0) {
      events_.SummaryOk();
      return "summary OK";
    }
    return "nothing";
  }

  Harness h_;
  std::mt19937 rng_;
  GameEvents events_{h_};
  std::deque<std::uint16_t> plan_;
};

TEST(Soak, AMillionRandomEventsKeepEveryRuleOfTheGameState) {
  std::uint32_t seed = 20240611;
  if (const char* given = std::getenv("STACKLE_SOAK_SEED"))
    seed = static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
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
