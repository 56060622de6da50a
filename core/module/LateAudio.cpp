// SPDX-License-Identifier: MIT
// The sound and music while their player is still being loaded.
#include "module/LateAudio.h"

#include <utility>

#include "sound/MidiFile.h"
#include "system/Error.h"

namespace stackle {

LateAudio::LateAudio(int waveDevices, int midiDevices, std::function<void(const std::string&)> playerFailed)
    : waveDevices_(waveDevices), midiDevices_(midiDevices), playerFailed_(std::move(playerFailed)) {}

// Until the player arrives the seam refers to this object. A caller may keep that seam afterwards,
// because each method here forwards as soon as `player_` is set.
AudioSeam LateAudio::Audio() {
  if (player_) return player_->Audio();
  return {*this, *this, *this};
}

void LateAudio::OnLowerCounts(std::function<void(int, int)> recheck) { recheck_ = std::move(recheck); }

void LateAudio::Arrived(std::unique_ptr<AudioBackend> player) {
  AudioSeam seam = player->Audio();
  const int wave = seam.Devices.WaveOutputDevices();
  const int midi = seam.Devices.MidiOutputDevices();
  for (Request& request : std::exchange(requests_, {})) {
    // Sound requests still run when the player counts no MIDI device; only those kept with `music`
    // set are dropped.
    if (request.music && midi == 0) continue;
    // The try sits inside the loop so that an Error from one request is reported and the later
    // ones are still carried out.
    try {
      request.run(seam, player->Sound());
    } catch (const Error& e) {
      // The player's own open found what the early check could not: its device or its synthesizer.
      if (playerFailed_) playerFailed_(e.what());
    }
  }
  // Set only after the replay, since this is what switches every method from keeping requests to
  // forwarding them.
  player_ = std::move(player);
  // With 1 wave device answered and 0 counted by the player, the recheck runs if that count was
  // asked for. It gets both new counts, even when only one is lower.
  const bool lowerWave = waveAsked_ && wave < waveDevices_;
  const bool lowerMidi = midiAsked_ && midi < midiDevices_;
  if ((lowerWave || lowerMidi) && recheck_) recheck_(wave, midi);
}

void LateAudio::Keep(bool music, std::function<void(AudioSeam&, SoundOutput&)> run) {
  requests_.push_back({std::move(run), music});
}

void LateAudio::Play(Effect effect) {
  if (player_) return player_->Sound().Play(effect);
  Keep(false, [effect](AudioSeam&, SoundOutput& sound) { sound.Play(effect); });
}

void LateAudio::Load(Effect effect, std::vector<std::uint8_t> image) {
  if (player_) return player_->Audio().Images.Load(effect, std::move(image));
  // The lambda is mutable so that the image can be moved on to the player instead of copied; this
  // empties it, which is fine because a request runs once.
  Keep(false, [effect, image = std::move(image)](AudioSeam& seam, SoundOutput&) mutable {
    seam.Images.Load(effect, std::move(image));
  });
}

void LateAudio::ReleaseAll() {
  if (player_) return player_->Audio().Images.ReleaseAll();
  Keep(false, [](AudioSeam& seam, SoundOutput&) { seam.Images.ReleaseAll(); });
}

void LateAudio::SetFileName(const std::string& path) {
  if (player_) return player_->Audio().MidiPlayer.SetFileName(path);
  // Remembered as well as kept, because Open reads this file before there is a player.
  fileName_ = path;
  Keep(true, [path](AudioSeam& seam, SoundOutput&) { seam.MidiPlayer.SetFileName(path); });
}

void LateAudio::Open() {
  if (player_) return player_->Audio().MidiPlayer.Open();
  // The player's open closes it first, whether the file then opens or not.
  Close();
  // The result is not used; the call is made for its errors. If it throws, the Close above is
  // already kept but no Open is.
  ReadMidiFile(fileName_);
  Keep(true, [](AudioSeam& seam, SoundOutput&) { seam.MidiPlayer.Open(); });
}

void LateAudio::Play() {
  if (player_) return player_->Audio().MidiPlayer.Play();
  Keep(true, [](AudioSeam& seam, SoundOutput&) { seam.MidiPlayer.Play(); });
}

void LateAudio::Close() {
  if (player_) return player_->Audio().MidiPlayer.Close();
  Keep(true, [](AudioSeam& seam, SoundOutput&) { seam.MidiPlayer.Close(); });
}

int LateAudio::WaveOutputDevices() {
  if (player_) return player_->Audio().Devices.WaveOutputDevices();
  // Arrived compares the wave counts only if this was set, so an answer nobody received causes no
  // recheck.
  waveAsked_ = true;
  return waveDevices_;
}

int LateAudio::MidiOutputDevices() {
  if (player_) return player_->Audio().Devices.MidiOutputDevices();
  midiAsked_ = true;
  return midiDevices_;
}

}  // namespace stackle
