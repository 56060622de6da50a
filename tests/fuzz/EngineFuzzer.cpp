// SPDX-License-Identifier: MIT
// Fuzzes the game's rules: the bytes are a sequence of events, and the invariants of the game
// state must hold after each one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "game/GameControl.h"
#include "game/Keyboard.h"
#include "tests/support/FakeSeam.h"
#include "tests/support/Invariants.h"
#include "ui/Pause.h"
#include "ui/PitDrawing.h"

namespace {

using namespace stackle;
using namespace stackle::test;

constexpr std::uint16_t kKeys[] = {KeyLeft, KeyRight, KeyUp, KeyDown, KeySpace, KeyEnter, KeyC, 'A'};

class Events {
 public:
  Events(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Runs the event that the next bytes name; says whether it was a key press with nothing pending.
bool Run(Harness& h, Invariants& invariants, Events& events) {
  const std::uint8_t byte = events.Next();
  const bool input = h.window.inputEnabled;
  switch (byte % 16) {
    case 0:
    case 1:
    case 2:
    case 3:
      if (!input) return false;
      h.Key(kKeys[(byte >> 4) % std::size(kKeys)]);
      return true;
    case 4: {
      // Another event arrives while the key is handled, and runs where it processes messages.
      if (!input) return false;
      const int at = 1 + (byte >> 4) % 2;
      std::function<void()> event;
      switch ((byte >> 5) % 4) {
        case 0: event = [&h] { if (h.timer1Clock.Armed()) h.timer1Clock.Fire(); }; break;
        case 1: event = [&h, key = kKeys[events.Next() % std::size(kKeys)]] { h.Key(key); }; break;
        case 2: event = [&h] { if (h.menus.Enabled(MenuItem::Pause1)) Pause1Click(h.g, h.seam); }; break;
        default: event = [&h] { FormDeactivate(h.g, h.seam); }; break;
      }
      h.loop.PostAtProcessing(at, event);
      h.Key(kKeys[events.Next() % std::size(kKeys)]);
      return false;
    }
    case 5:
      h.loop.Advance(1 + (byte >> 4) * 100u + events.Next());
      return false;
    case 6:
      if (h.timer1Clock.Armed()) h.GravityTick();
      return false;
    case 7:
      if (h.levelClock.Armed()) h.levelClock.Fire();
      return false;
    case 8:
      if (input && h.menus.Enabled(MenuItem::Pause1)) Pause1Click(h.g, h.seam);
      return false;
    case 9:
      FormDeactivate(h.g, h.seam);
      return false;
    case 10:
      AppOnActivate(h.g, h.seam);
      return false;
    case 11:
      FormActivate(h.g, h.seam);
      return false;
    case 12:
      if ((byte >> 4) % 2 == 0) h.window.Repaint();
      else PiecePreviewClick(h.g, h.seam);
      return false;
    case 13:
      if (input && h.menus.Enabled(MenuItem::NewGame1)) NewGame1Click(h.g, h.seam);
      return false;
    case 14:
      if (input && h.menus.Enabled(MenuItem::StopGame1)) StopGame1Click(h.g, h.seam);
      return false;
    default:
      if (!input) {
        h.window.SetInputEnabled(true);  // the summary's OK
        invariants.SummaryClosed();
      }
      return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Events events(data, size);
  Harness h;
  // The first byte picks the pieces: the same input always plays the same game.
  h.random.engine.seed(events.Next());
  Invariants invariants;
  for (int event = 0; events.More(); ++event) {
    h.ClearLog();
    h.sound.played.clear();
    h.random.ranges.clear();
    const bool plainKey = Run(h, invariants, events);
    const std::string fault = invariants.Check(h, plainKey);
    if (!fault.empty()) {
      std::fprintf(stderr, "after event %d: %s\n", event, fault.c_str());
      std::abort();
    }
  }
  return 0;
}
