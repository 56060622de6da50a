// SPDX-License-Identifier: MIT
// The events a player and the platform bring to the game, and the check after each one.
#include "tests/support/GameEvents.h"

#include <functional>

#include "game/GameControl.h"
#include "game/PitDrawing.h"
#include "window/Pause.h"

namespace stackle::test {

// Afresh runs here too, so anything the harness recorded while being set up does not count towards
// the first event.
GameEvents::GameEvents(Harness& h) : h_(h) { Afresh(); }

// Leaves invariants_ alone: its summary count and open flag must carry over from one check to the
// next.
void GameEvents::Afresh() {
  h_.ClearLog();
  h_.sound.played.clear();
  h_.random.ranges.clear();
  plainKey_ = false;
}

// The invariants read plainKey_, so they must run before Afresh clears it.
std::string GameEvents::Check() {
  std::string fault = invariants_.Check(h_, plainKey_);
  Afresh();
  return fault;
}

// A key dropped because the summary is open leaves plainKey_ unset, so no redraw is expected of
// it.
void GameEvents::Key(std::uint16_t key) {
  if (SummaryOpen()) return;
  h_.Key(key);
  plainKey_ = true;
}

// Does not set plainKey_, since what arrives may change the grids around the key's own redraw.
void GameEvents::KeyWithArrival(std::uint16_t key, Arrival arrival, int atProcessing, std::uint16_t arrivingKey) {
  if (SummaryOpen()) return;
  std::function<void()> event;
  switch (arrival) {
    case Arrival::GravityTick:
      event = [this] {
        // Tested when the event runs, not when it is posted, because handling the key may have
        // stopped the timer by then.
        if (h_.timer1Clock.Armed()) h_.timer1Clock.Fire();
      };
      break;
    case Arrival::Key: event = [this, arrivingKey] { h_.Key(arrivingKey); }; break;
    case Arrival::PauseCommand:
      event = [this] {
        if (h_.menus.Enabled(MenuItem::Pause1)) Pause1Click(h_.g, h_.seam);
      };
      break;
    case Arrival::FocusLost: event = [this] { FormDeactivate(h_.g, h_.seam); }; break;
  }
  // Must be posted before the key is pressed, so that it is waiting when the key handler processes
  // messages.
  h_.loop.PostAtProcessing(atProcessing, event);
  h_.Key(key);
}

void GameEvents::Advance(std::uint32_t ms) { h_.loop.Advance(ms); }

void GameEvents::GravityTick() {
  if (h_.timer1Clock.Armed()) h_.GravityTick();
}

void GameEvents::LevelTick() {
  if (h_.levelClock.Armed()) h_.levelClock.Fire();
}

void GameEvents::PauseCommand() {
  if (Accepts(MenuItem::Pause1)) Pause1Click(h_.g, h_.seam);
}

void GameEvents::FocusLost() { FormDeactivate(h_.g, h_.seam); }

void GameEvents::FocusBack() { AppOnActivate(h_.g, h_.seam); }

void GameEvents::WindowActivated() { FormActivate(h_.g, h_.seam); }

void GameEvents::Paint() { h_.window.Repaint(); }

void GameEvents::PreviewCommand() { PiecePreviewClick(h_.g, h_.seam); }

void GameEvents::NewGameCommand() {
  if (Accepts(MenuItem::NewGame1)) NewGame1Click(h_.g, h_.seam);
}

void GameEvents::StopGameCommand() {
  if (Accepts(MenuItem::StopGame1)) StopGame1Click(h_.g, h_.seam);
}

// Input and the invariants' flag change together, or the next check would report a mismatch. A
// check must also run between the summary appearing and this call, because only Check notes that
// it opened.
void GameEvents::SummaryOk() {
  if (!SummaryOpen()) return;
  h_.window.SetInputEnabled(true);
  invariants_.SummaryClosed();
}

}  // namespace stackle::test
