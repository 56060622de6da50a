// SPDX-License-Identifier: MIT
// A user-interface thread's event loop in plain C++.
#include "tests/support/TaskLoop.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <utility>

namespace stackle::test {

using Steady = std::chrono::steady_clock;

class TaskLoop::Clock final : public TimerClock {
 public:
  Clock(TaskLoop& loop, std::function<void()> tick) : loop_(loop), tick_(std::move(tick)) {
    loop_.clocks_.push_back(this);
  }
  ~Clock() override { std::erase(loop_.clocks_, this); }
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  void Arm(std::uint32_t intervalMs) override {
    interval_ = std::chrono::milliseconds(intervalMs);
    due_ = Steady::now() + interval_;
    armed_ = true;
  }
  void Disarm() override { armed_ = false; }

  // Ticks once if an interval has passed; the next is due an interval later, never in the past.
  void TickIfDue(Steady::time_point now) {
    if (!armed_ || now < due_) return;
    due_ = std::max(due_ + interval_, now);
    tick_();
  }

 private:
  TaskLoop& loop_;
  std::function<void()> tick_;
  bool armed_ = false;
  std::chrono::milliseconds interval_{0};
  Steady::time_point due_;
};

UiThread TaskLoop::Ui() {
  return {[this](std::function<void()> task) {
            const std::lock_guard hold(lock_);
            tasks_.push_back(std::move(task));
          },
          [this](std::function<void()> tick) -> std::unique_ptr<TimerClock> {
            return std::make_unique<Clock>(*this, std::move(tick));
          }};
}

void TaskLoop::RunPending() {
  std::deque<std::function<void()>> tasks;
  {
    const std::lock_guard hold(lock_);
    tasks.swap(tasks_);
  }
  for (const auto& task : tasks) task();
  // By index: a tick may make or destroy a clock.
  const Steady::time_point now = Steady::now();
  for (std::size_t i = 0; i < clocks_.size(); ++i) clocks_[i]->TickIfDue(now);
}

void TaskLoop::RunFor(std::chrono::milliseconds time) {
  const Steady::time_point end = Steady::now() + time;
  while (Steady::now() < end) {
    RunPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace stackle::test
