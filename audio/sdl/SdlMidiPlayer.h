// SPDX-License-Identifier: MIT
// The MIDI player on the mixer's FluidSynth decoder, with end reports on the user-interface thread.
#pragma once

#include <SDL_mixer.h>

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/AudioSeam.h"
#include "audio/sdl/SdlDeviceSleep.h"
#include "audio/sdl/SdlPreparation.h"

namespace stackle {

// The mixer's own end of a MIDI piece comes seconds after its last event, once FluidSynth's
// voices have died away. The player counts the frames the mixer has played instead and reports
// completion when the piece's length, read from the file's tempo map, has gone by, so that a
// replay starts as the piece ends. Should the mixer finish first, that is the end.
class SdlMidiPlayer final : public MediaPlayer {
 public:
  // Reports reach `report` through the event loop of the thread that makes the player. The mixer
  // is waited for only when the player is first opened; the device is kept awake while it is open.
  SdlMidiPlayer(SdlPreparation& preparation, SdlDeviceSleep& device, std::function<void(NotifyValue)> report);
  ~SdlMidiPlayer() override;
  SdlMidiPlayer(const SdlMidiPlayer&) = delete;
  SdlMidiPlayer& operator=(const SdlMidiPlayer&) = delete;

  void SetFileName(const std::string& path) override;
  void Open() override;
  void Play() override;
  void Close() override;

 private:
  // Runs on the audio thread after every mixed buffer.
  static void SDLCALL CountPlayed(void* self, Uint8* stream, int bytes);
  void Post(std::uint64_t request, NotifyValue value);
  void Deliver(std::uint64_t request, NotifyValue value);

  SdlPreparation& preparation_;
  SdlDeviceSleep& device_;
  bool countsPlayed_ = false;  // CountPlayed is the mixer's post-mix hook
  int frameBytes_ = 0;         // set before the hook, for the audio thread
  std::function<void(NotifyValue)> report_;
  std::string fileName_;
  Mix_Music* music_ = nullptr;
  std::vector<std::uint8_t> musicBytes_;  // what music_ is read from
  std::int64_t pieceFrames_ = 0;
  std::uint64_t requests_ = 0;
  std::uint64_t lastRequest_ = 0;  // the request a completion is news for; 0 when none
  // Shared with the audio thread: the request waiting for the end, and the frames still to play.
  std::atomic<std::uint64_t> awaited_{0};
  std::atomic<std::int64_t> framesLeft_{0};
  QObject uiThread_;
};

}  // namespace stackle
