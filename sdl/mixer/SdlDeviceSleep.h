// SPDX-License-Identifier: MIT
// The mixer's output device, closed while nothing sounds and opened again when something is about
// to: for as long as it is open, SDL's audio thread wakes for every buffer, 86 times a second,
// paused or not.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/Timer.h"
#include "mixer/SdlMixer.h"
#include "mixer/SdlPreparation.h"
#include "module/SoundModule.h"

namespace stackle {

class SdlDeviceSleep {
 public:
  // In a game the effects come from drops, clears and level-ups: a player who drops the pieces
  // hears one per piece, seconds apart, so five seconds of silence after the last effect ended
  // mostly means that no game runs. A game that does meet a sleeping device (pieces left to fall,
  // 20 s each at 1000 ms a row) pays one wake at its next effect, which nobody hears (see
  // WhenAwake). A longer grace keeps an idle program awake for nothing; a shorter one would close
  // and open the device between the drops of a game.
  static constexpr std::chrono::milliseconds kGrace{5000};

  // Make it on the user-interface thread, whose event loop, through `ui`, runs the grace timer;
  // `grace` is more than 0. The mixer is waited for only when the device is first woken or put to
  // sleep.
  SdlDeviceSleep(SdlPreparation& preparation, const UiThread& ui, std::chrono::milliseconds grace);
  ~SdlDeviceSleep();
  SdlDeviceSleep(const SdlDeviceSleep&) = delete;
  SdlDeviceSleep& operator=(const SdlDeviceSleep&) = delete;

  // The mixer, open or asleep, once a closing or opening in progress is over: every call into
  // SDL's mixer from the user-interface thread comes after this one, after Wake, or inside a task
  // of WhenAwake.
  SdlMixer& Mixer();
  // The format the device was first opened in, which every later open keeps; never waits.
  const SdlMixer& Format() { return preparation_.Mixer(); }
  // Runs `task` on the open device and returns at once. With the device open and nothing in
  // progress it runs here and now; otherwise on the thread that opens the device (or closes it and
  // then opens it again), as soon as it is open, after the tasks given before it. A sound server
  // takes its time to open a stream (PipeWire 11 to 13 ms): that is never the caller's, the
  // user-interface thread's. Without a device, or with one that has gone (a later call tries
  // again), the task is dropped.
  void WhenAwake(std::function<void()> task);
  // Opens the device when it sleeps, and waits until it is open. False when there is none: there
  // was none at start-up, or it has gone since (Mix_GetError() then says why, on this thread too).
  bool Wake();
  // An effect `length` long has started, or will as soon as the device is open.
  void EffectStarted(std::chrono::milliseconds length);
  // The MIDI player is open: the device stays awake until it closes.
  void MusicOpened();
  void MusicClosed();

 private:
  void Sleep();
  // Puts the device to sleep once `delay` has passed, unless asked again meanwhile.
  void SleepAfter(std::chrono::milliseconds delay);
  // Runs on the transition thread: opens the device for the tasks given meanwhile, and runs them.
  void RunTasks(SdlMixer& mixer);

  SdlPreparation& preparation_;
  std::chrono::milliseconds grace_;
  bool musicOpen_ = false;
  // SDL's close waits for its audio thread to finish the buffer it is in and then to sleep two
  // buffers' time for the device to drain, tens of milliseconds in all, and an open talks to the
  // sound server: both run on this thread, one at a time, off the user-interface thread.
  std::thread transition_;
  // Shared with the transition thread: whether it still runs, the tasks waiting for it, and why
  // the last open failed.
  std::mutex lock_;
  bool busy_ = false;
  std::vector<std::function<void()>> tasks_;
  std::string openError_;
  // The grace's clock, which the user-interface thread runs; it ticks once per arming.
  std::unique_ptr<TimerClock> clock_;
};

}  // namespace stackle
