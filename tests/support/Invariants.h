// SPDX-License-Identifier: MIT
// What must hold in the game's state and on the fake platform between any two events.
#pragma once

#include <string>

#include "tests/support/FakeSeam.h"

namespace stackle::test {

// Follows one harness from event to event: a summary shown must be the only one of its game, and
// the main window takes no input exactly while it is open.
class Invariants {
 public:
  // What does not hold after the event just run, or empty. `plainKey` says the event was a key
  // press with nothing pending, which ends with a redraw of the grids.
  std::string Check(const Harness& h, bool plainKey);
  // The driver pressed the summary's OK.
  void SummaryClosed() { summaryOpen_ = false; }

 private:
  int summaries_ = 0;
  bool summaryOpen_ = false;
};

}  // namespace stackle::test
