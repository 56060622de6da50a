// SPDX-License-Identifier: MIT
// One program per settings file: a later start hands over to the program already running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "desktop/WindowActivation.h"
#include "scores/SettingsLock.h"
#include "system/UniqueFd.h"

class QFileSystemWatcher;
class QSocketNotifier;
class QTimer;

namespace stackle {

class DesktopApplication;

// The first program on a settings file holds its lock (core/scores/SettingsLock.h) and can be reached
// by later starts: through the session bus when both are on it (it reaches across sandboxes),
// else through a socket in the abstract namespace. Where to find it, it writes into the lock
// file, which only the player can read: the socket's name is a random one that no other user
// can take first. Each end checks that the other is a program of the same user.
class SingleInstance {
 public:
  // Takes the lock of the settings file at `settingsFile`, or finds it taken.
  explicit SingleInstance(const std::string& settingsFile);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  bool IsFirst() const { return lock_.outcome() != SettingsLock::Outcome::HeldByAnother; }

  // The first program (or one without a lock): offers itself on the session bus under the app
  // id, and calls `raise` on the user-interface thread for each later start and each
  // activation by the desktop.
  void Serve(std::function<void(const Activation&)> raise);

  // A later start: asks the first program to raise its window with this start's tokens. True
  // when it answered within `patience`. When nobody answers for a lock file that other users
  // could hold, this start takes the lock over: IsFirst() is true then.
  bool AskFirstToRaise(const Activation& activation, std::chrono::milliseconds patience);

 private:
  // A later start that connected: what it sent so far. Read as it comes, never waited for, so
  // that a caller that sends little or nothing holds up nothing.
  struct Caller {
    UniqueFd socket;
    pid_t pid = 0;
    std::string request;
    std::chrono::steady_clock::time_point deadline;
    std::unique_ptr<QSocketNotifier> notifier;
  };

  void Listen();
  void Answer();
  void Read(std::list<Caller>::iterator caller);
  void DropLateCallers();
  void Raise(const Activation& activation);
  // What later starts need to find this program, left in the lock, and left there again when
  // the lock is taken from under it or its text is spoiled.
  void Publish(const std::string& text);
  void KeepLock();

  SettingsLock lock_;
  UniqueFd listener_;
  std::string socketName_;
  std::function<void(const Activation&)> raise_;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::list<Caller> callers_;
  std::unique_ptr<QTimer> lateCallers_;
  std::string published_;
  std::unique_ptr<QFileSystemWatcher> lockWatch_;
  std::unique_ptr<DesktopApplication> desktop_;
};

}  // namespace stackle
