// SPDX-License-Identifier: MIT
// The sound and music while their player is still being loaded: the device checks answered from
// what was found first, and every request kept, in its order, for the player once it is there.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Seam.h"
#include "module/SoundModule.h"
#include "sound/AudioSeam.h"

namespace stackle {

// Make it and use it on the user-interface thread. The music file is read and checked at the
// open, as the player's open does, so its errors come at the step that opens it; what only the
// player can find (its device, its synthesizer) is reported through `playerFailed` once it is there.
class LateAudio final : public AudioBackend,
                        private SoundOutput,
                        private SoundImages,
                        private MediaPlayer,
                        private DeviceCounts {
 public:
  LateAudio(int waveDevices, int midiDevices, std::function<void(const std::string&)> playerFailed);

  SoundOutput& Sound() override { return *this; }
  AudioSeam Audio() override;
  void OnLowerCounts(std::function<void(int waveDevices, int midiDevices)> recheck) override;

  // The player is there: what was asked for meanwhile is carried out on it now, in its order, but
  // the music when the player has no MIDI device, and from now on every request goes to it. Then,
  // when the player counts fewer devices of a kind than were first answered, and the start-up's
  // checks asked for that kind, the recheck is told.
  void Arrived(std::unique_ptr<AudioBackend> player);

 private:
  void Play(Effect effect) override;
  void Load(Effect effect, std::vector<std::uint8_t> image) override;
  void ReleaseAll() override;
  void SetFileName(const std::string& path) override;
  void Open() override;
  void Play() override;
  void Close() override;
  int WaveOutputDevices() override;
  int MidiOutputDevices() override;

  // A request to the player, and whether it is the music's.
  struct Request {
    std::function<void(AudioSeam&, SoundOutput&)> run;
    bool music;
  };
  void Keep(bool music, std::function<void(AudioSeam&, SoundOutput&)> run);

  int waveDevices_;
  int midiDevices_;
  bool waveAsked_ = false;
  bool midiAsked_ = false;
  std::function<void(const std::string&)> playerFailed_;
  std::function<void(int, int)> recheck_;
  std::string fileName_;
  std::vector<Request> requests_;
  std::unique_ptr<AudioBackend> player_;
};

}  // namespace stackle
