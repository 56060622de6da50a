// SPDX-License-Identifier: MIT
// The MIDI player on the mixer's FluidSynth decoder, with end reports on the user-interface thread.
#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "mixer/SdlDeviceSleep.h"
#include "mixer/SdlMusicFile.h"
#include "module/SoundModule.h"
#include "sound/AudioSeam.h"

namespace stackle {

// Opening reads and checks the file, so that the player's errors come at the open; the
// synthesizer then loads the SoundFont's samples on a thread of its own, and a play
// asked for meanwhile starts as soon as it is done. A failure that only the synthesizer finds (a
// damaged SoundFont) is reported when it is found.
//
// The mixer's own end of a MIDI piece comes seconds after its last event, once FluidSynth's
// voices have died away. The player counts the frames the mixer has played instead and reports
// completion when the piece's length, read from the file's tempo map, has gone by. The synthesizer
// plays the piece over and over, starting it again at the end of its file, so the replay that
// follows the report is the round that has just begun, without a gap; a player not played again
// goes on with that round until it is closed. Should the mixer finish first, that is the end.
class SdlMidiPlayer final : public MediaPlayer {
 public:
  // Reports reach `report`, and the synthesizer's failures `failed`, through `onUiThread`, the
  // event loop of the thread that makes the player; `failed` may be empty. What is still on its
  // way there when the player is destroyed is dropped. The mixer is waited for only when the
  // player is first opened; the device is kept awake while it is open.
  SdlMidiPlayer(SdlDeviceSleep& device, UiPoster onUiThread, std::function<void(NotifyValue)> report,
                std::function<void(const std::string&)> failed);
  ~SdlMidiPlayer() override;
  SdlMidiPlayer(const SdlMidiPlayer&) = delete;
  SdlMidiPlayer& operator=(const SdlMidiPlayer&) = delete;

  void SetFileName(const std::string& path) override;
  void Open() override;
  void Play() override;
  // Waits for a load in progress, which is not cut short.
  void Close() override;

 private:
  // Runs on the loading thread.
  void Load();
  // Runs on the audio thread after every mixed buffer.
  static void SDLCALL CountPlayed(void* self, Uint8* stream, int bytes);
  void Post(std::uint64_t request, NotifyValue value);
  void PostFailure(std::uint64_t request, std::string error);
  // Runs `task` on the user-interface thread unless the player is gone by then.
  void PostWhileAlive(std::function<void()> task);
  void Deliver(std::uint64_t request, NotifyValue value);

  SdlDeviceSleep& device_;
  UiPoster onUiThread_;
  bool countsPlayed_ = false;  // CountPlayed is the mixer's post-mix hook
  int frameBytes_ = 0;         // set before the hook, for the audio thread
  std::function<void(NotifyValue)> report_;
  std::function<void(const std::string&)> failed_;
  std::string fileName_;
  bool open_ = false;
  MusicBytes tune_;  // what the music is read from
  std::thread loader_;
  // Shared with the loading thread until it ends: whether it still loads, whether the player is
  // closing, its music, and the play request waiting for it (0 when none).
  std::mutex lock_;
  bool loading_ = false;
  bool closing_ = false;
  Mix_Music* music_ = nullptr;
  std::uint64_t waiting_ = 0;
  std::uint64_t requests_ = 0;
  std::uint64_t lastRequest_ = 0;  // the request a completion is news for; 0 when none
  // Shared with the audio thread: the request waiting for the end, and the frames still to play.
  std::atomic<std::uint64_t> awaited_{0};
  std::atomic<std::int64_t> framesLeft_{0};
  // Held by the player alone, and seen by what it posts: expired once the player is gone. Only
  // the user-interface thread, where the posts run, destroys the player.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace stackle
