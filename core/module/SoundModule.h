// SPDX-License-Identifier: MIT
// What the sound module gives the program: its sound and music for the run, made ready on a thread
// of their own while the windows are built; and the game controllers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/Seam.h"
#include "game/Timer.h"
#include "input/Gamepads.h"
#include "sound/AudioSeam.h"

namespace stackle {

// Runs a task on the user-interface thread, from its event loop; callable from any thread.
using UiPoster = std::function<void(std::function<void()>)>;

// What the shell lends the sound module of its user-interface thread, so that the module needs no
// toolkit of its own: the player's end reports are posted there, and its timers tick there.
struct UiThread {
  UiPoster post;
  // A clock whose ticks, calls to `tick`, come from the user-interface thread's event loop, for
  // the module's timers; call it on that thread. The module's timers are graces of
  // seconds, not a game's pace: a tick may come a little early or late, with the loop's other
  // wakes.
  std::function<std::unique_ptr<TimerClock>(std::function<void()> tick)> newClock;
};

// The sound and music as the main window holds them for the run.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // The effects player the game's seam plays through.
  virtual SoundOutput& Sound() = 0;
  virtual AudioSeam Audio() = 0;
  // A back end that answered the device checks before its player was there calls `recheck` on the
  // user-interface thread once the player is, with the counts the player found, when they are
  // lower than its first answer. Others never do.
  virtual void OnLowerCounts(std::function<void(int waveDevices, int midiDevices)> recheck) { (void)recheck; }
};

// The sound and music while they are being made ready, from the program's start on.
class PendingAudio {
 public:
  virtual ~PendingAudio() = default;
  // Waits for the module, not for the device. Call it on the user-interface thread, which `ui`
  // reaches: the player's end reports are handed to `midiNotify` there, from the event loop, and
  // the errors only its synthesizer finds, after the open, to `playerFailed`; neither may throw.
  // Called once.
  virtual std::unique_ptr<AudioBackend> Backend(UiThread ui, std::function<void(NotifyValue)> midiNotify,
                                                std::function<void(const std::string&)> playerFailed) = 0;
  // Waits until the device is open, or found missing, so that the back end then made answers its
  // device checks at once. Call it on any one thread, before Backend.
  virtual void AwaitDevice() {}
};

// The module's entry point, which the program finds by this name: it begins opening the sound
// device, whose MIDI decoder plays through `soundFont`, and hands the caller the preparation to own.
using StartSoundFunction = PendingAudio*(const char* soundFont);
inline constexpr const char* kStartSoundSymbol = "StackleStartSound";

// The device module's entry point, which loads SDL alone: the count of SDL's audio output devices
// the start-up checks report before the sound module is there, 0 when SDL's audio cannot start.
using CountWaveDevicesFunction = int();
inline constexpr const char* kCountWaveDevicesSymbol = "StackleCountWaveDevices";

// The module carries SDL for the program, so the game controllers come from it too: its second
// entry point starts SDL's game-controller support and hands the caller the controllers to own,
// or none when SDL cannot start it.
using StartGamepadsFunction = Gamepads*();
inline constexpr const char* kStartGamepadsSymbol = "StackleStartGamepads";

}  // namespace stackle
