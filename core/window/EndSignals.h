// SPDX-License-Identifier: MIT
// What a signal that ends the session does, by what the program is doing when it comes.
#pragma once

#include <atomic>
#include <cstdint>

namespace stackle {

// Kept by the signal handlers and the user-interface thread together: every member is safe to
// call from a signal handler (lock-free atomics, nothing allocated).
//
// The first signal wakes the user-interface thread, which closes the main window and saves. A
// second one ends the program at once, with its own status: whatever holds the first one up,
// nobody need wait for it. Two exceptions keep the save: signals that come together, before the
// program has had a moment to take the first one up, count as one (a logout sends SIGTERM and
// SIGHUP at once); and one that comes while the close's save runs ends the program as soon as
// the save is done.
class EndSignals {
 public:
  enum class Action {
    Wake,    // wake the user-interface thread to close
    Wait,    // the close is saving: the program ends as soon as it is done
    EndNow,  // end the program at once, with this signal's status
  };

  // How long the first signal may wait to be taken up before a second one ends the program.
  static constexpr std::int64_t kGraceMs = 1000;

  // A signal came, at `nowMs` of the monotonic clock.
  Action Arrived(int signal, std::int64_t nowMs);
  // The user-interface thread takes the end up: the close and its save run now.
  void Closing();
  // The close's save is done. Returns the signal that came meanwhile, which is to end the program
  // now, or 0.
  int Closed();
  // The first signal that came, or 0.
  int First() const { return first_.load(); }

 private:
  enum Phase : int { kRunning, kClosing, kClosed };

  std::atomic<int> phase_{kRunning};
  std::atomic<int> first_{0};
  std::atomic<std::int64_t> firstAt_{-1};
  std::atomic<int> pending_{0};
  static_assert(std::atomic<int>::is_always_lock_free && std::atomic<std::int64_t>::is_always_lock_free);
};

}  // namespace stackle
