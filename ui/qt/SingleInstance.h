// SPDX-License-Identifier: MIT
// One program per settings file: a later start hands over to the program already running.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace stackle {

// Two programs on one settings file would each save their own copy of the tables over the
// other's. The first to start holds a lock beside the file (an flock, which ends with the process
// however it ends, so nothing stale is left) and listens for later starts; a later start asks it
// to bring its window forward and ends.
class SingleInstance {
 public:
  // Takes the lock of the settings file at `settingsFile` (its links followed), or finds it
  // taken. A folder where no lock can be made holds a file nobody can save to: no lock then.
  explicit SingleInstance(const std::string& settingsFile);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  bool IsFirst() const { return first_; }

  // The first program: calls `raise` on the user-interface thread for each later start.
  void Serve(std::function<void()> raise);

  // A later start: asks the first program to raise its window. True when it answered within
  // `patience`.
  bool AskFirstToRaise(std::chrono::milliseconds patience) const;

 private:
  void Answer();

  bool first_ = true;
  int lock_ = -1;
  int listener_ = -1;
  std::string address_;  // of the first program's socket, in the abstract namespace
  std::function<void()> raise_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace stackle
