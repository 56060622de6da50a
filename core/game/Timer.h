// SPDX-License-Identifier: MIT
// A repeating timer with the semantics the game relies on, over a platform clock.
#pragma once

#include <cstdint>
#include <functional>

namespace stackle {

// What a platform provides for a timer: a repeating tick every given number of milliseconds
// (more than 0), counted from the moment it is armed, until it is disarmed.
class TimerClock {
 public:
  virtual ~TimerClock() = default;
  virtual void Arm(std::uint32_t intervalMs) = 0;
  virtual void Disarm() = 0;
};

// Starting a running timer changes nothing; setting a new interval on a running timer restarts
// its count; a timer with an interval of 0 never ticks although it counts as running (Enabled).
// The game's handlers depend on all three: each redraw stops and starts the gravity timer to
// postpone its next tick, and a level-up shortens a running interval.
class Timer {
 public:
  Timer(TimerClock& clock, std::uint32_t intervalMs);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void Start();
  void Stop();
  bool Enabled() const { return enabled_; }
  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t intervalMs);

  // The handler a tick runs.
  void OnTimer(std::function<void()> handler) { handler_ = std::move(handler); }
  // Called by the clock when an interval has passed.
  void Tick();

 private:
  void Rearm();

  TimerClock& clock_;
  std::uint32_t interval_;
  bool enabled_ = false;
  std::function<void()> handler_;
};

}  // namespace stackle
