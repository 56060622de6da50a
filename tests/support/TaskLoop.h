// SPDX-License-Identifier: MIT
// A user-interface thread's event loop in plain C++, which lends the sound module's real back end
// its posts and its timers where no shell runs: tasks posted from any thread, and timers on the
// steady clock, run when the thread that owns the loop lets it run.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "module/SoundModule.h"

namespace stackle::test {

class TaskLoop {
 public:
  TaskLoop() = default;
  TaskLoop(const TaskLoop&) = delete;
  TaskLoop& operator=(const TaskLoop&) = delete;

  // Posts into this loop, and clocks on it; the loop outlives every clock made from it.
  UiThread Ui();
  // Runs the tasks posted so far, in their order, then the ticks that are due.
  void RunPending();
  // Runs the loop, a pass every 2 ms, for the time given.
  void RunFor(std::chrono::milliseconds time);

 private:
  class Clock;

  std::mutex lock_;
  std::deque<std::function<void()>> tasks_;  // shared with the posting threads
  std::vector<Clock*> clocks_;               // the owning thread's alone
};

}  // namespace stackle::test
