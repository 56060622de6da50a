// SPDX-License-Identifier: MIT
// The events a player and the platform bring to the game, for the soak and the engine fuzzer to
// pick from, and the check of what must hold after each one.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/Keyboard.h"
#include "game/Seam.h"
#include "tests/support/FakeSeam.h"
#include "tests/support/Invariants.h"

namespace stackle::test {

// The keys the events press: the seven the game knows, and one it ignores.
inline constexpr std::array<std::uint16_t, 8> kEventKeys = {KeyLeft,  KeyRight, KeyUp, KeyDown,
                                                            KeySpace, KeyEnter, KeyC,  'A'};

// What arrives while a key is handled, to run where the key handler processes messages.
enum class Arrival { GravityTick, Key, PauseCommand, FocusLost };

// The fourteen events, each delivered as the program delivers it: a key or a command only while
// the main window takes input (and while the command's item is enabled), a tick only from a
// running timer.
class GameEvents {
 public:
  explicit GameEvents(Harness& h);

  // The summary is open exactly while the main window takes no input.
  bool SummaryOpen() const { return !h_.window.inputEnabled; }
  // Whether a click on the item would reach its handler now.
  bool Accepts(MenuItem item) const { return !SummaryOpen() && h_.menus.Enabled(item); }

  void Key(std::uint16_t key);
  // `arrival` comes in while `key` is handled and runs at its `atProcessing`-th processing of
  // messages (1 or 2); `arrivingKey` is the key it presses when it is a key.
  void KeyWithArrival(std::uint16_t key, Arrival arrival, int atProcessing, std::uint16_t arrivingKey);
  void Advance(std::uint32_t ms);
  void GravityTick();
  void LevelTick();
  void PauseCommand();
  void FocusLost();
  void FocusBack();
  void WindowActivated();
  void Paint();
  void PreviewCommand();
  void NewGameCommand();
  void StopGameCommand();
  void SummaryOk();

  // What does not hold after the events since the last check, or empty; the next events are then
  // checked afresh.
  std::string Check();

 private:
  void Afresh();

  Harness& h_;
  Invariants invariants_;
  bool plainKey_ = false;  // the event was a key press with nothing arriving
};

}  // namespace stackle::test
