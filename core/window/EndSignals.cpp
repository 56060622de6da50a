// SPDX-License-Identifier: MIT
// What a signal that ends the session does, by what the program is doing when it comes.
#include "window/EndSignals.h"

namespace stackle {

EndSignals::Action EndSignals::Arrived(int signal, std::int64_t nowMs) {
  int none = 0;
  if (first_.compare_exchange_strong(none, signal)) {
    firstAt_.store(nowMs);
    return Action::Wake;
  }
  switch (phase_.load()) {
    case kRunning: {
      const std::int64_t firstAt = firstAt_.load();
      // Unset for a moment while another thread's handler takes the first signal.
      if (firstAt < 0 || nowMs - firstAt < kGraceMs) return Action::Wake;
      return Action::EndNow;
    }
    case kClosing:
      pending_.store(signal);
      // The save may have finished since the phase was read, without seeing this signal.
      if (phase_.load() == kClosed && pending_.exchange(0) != 0) return Action::EndNow;
      return Action::Wait;
    default: return Action::EndNow;
  }
}

void EndSignals::Closing() { phase_.store(kClosing); }

int EndSignals::Closed() {
  phase_.store(kClosed);
  return pending_.exchange(0);
}

}  // namespace stackle
