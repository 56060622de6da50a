// SPDX-License-Identifier: MIT
// The mixer's output device, closed while nothing sounds and opened again when something is about
// to: for as long as it is open, SDL's audio thread wakes for every buffer, 86 times a second,
// paused or not.
#pragma once

#include <QTimer>
#include <chrono>
#include <thread>

#include "audio/sdl/SdlMixer.h"
#include "audio/sdl/SdlPreparation.h"

namespace stackle {

class SdlDeviceSleep {
 public:
  // In a game the effects come from drops, clears and level-ups: a player who drops the pieces
  // hears one per piece, seconds apart, so five seconds of silence after the last effect ended
  // mostly means that no game runs. A game that does meet a sleeping device (pieces left to fall,
  // 20 s each at 1000 ms a row) pays one wake at its next effect, which nobody hears (see Wake). A
  // longer grace keeps an idle program awake for nothing; a shorter one would close and open the
  // device between the drops of a game.
  static constexpr std::chrono::milliseconds kGrace{5000};

  // Make it on the user-interface thread, whose event loop runs the grace timer. The mixer is
  // waited for only when the device is first woken or put to sleep.
  SdlDeviceSleep(SdlPreparation& preparation, std::chrono::milliseconds grace);
  ~SdlDeviceSleep();
  SdlDeviceSleep(const SdlDeviceSleep&) = delete;
  SdlDeviceSleep& operator=(const SdlDeviceSleep&) = delete;

  // The mixer, open or asleep, once a closing in progress is over: every call into SDL's mixer
  // from the user-interface thread comes after this one or after Wake.
  SdlMixer& Mixer();
  // Opens the device when it sleeps. False when there is none: there was none at start-up, or it
  // has gone since (Mix_GetError() then says why); a later wake tries again. The open stalls the
  // calling thread, the user-interface thread, for a fraction of a millisecond on SDL's disk driver
  // (audio_bench measures it; bench/README.md has the figures).
  bool Wake();
  // An effect `length` long has started on the open device.
  void EffectStarted(std::chrono::milliseconds length);
  // The MIDI player is open: the device stays awake until it closes.
  void MusicOpened();
  void MusicClosed();

 private:
  void Sleep();

  SdlPreparation& preparation_;
  std::chrono::milliseconds grace_;
  bool musicOpen_ = false;
  // SDL's close waits for its audio thread to finish the buffer it is in and then to sleep two
  // buffers' time for the device to drain, tens of milliseconds in all. It runs here, off the
  // user-interface thread.
  std::thread closing_;
  QTimer timer_;
};

}  // namespace stackle
